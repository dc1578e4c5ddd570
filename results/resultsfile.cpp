#include "resultsfile.h"

#include "folderlock.h"
#include "lineends.h"
#include "replacefile.h"
#include "resultline.h"
#include "windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace results {

namespace {

constexpr char crLf[] = "\r\n";
constexpr char cannotCreate[] = "Ne peut créer le fichier %1";
constexpr char cannotOpen[] = "Ne peut ouvrir le fichier %1";

[[noreturn]] void fail(const QString& message) {
    throw ResultsError(message.toStdString());
}

} // namespace

ResultsFile::ResultsFile(QString folder) : folder_(std::move(folder)) {}

QString ResultsFile::defaultFolder() {
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\Clavorine");
#else
    return QDir::homePath() + QStringLiteral("/Clavorine");
#endif
}

QString ResultsFile::path() const {
    return folder_ + QString::fromUtf8("/Résultats.txt");
}

void ResultsFile::append(const drill::Etat& etat, const QString& texteNiveau, const QLocale& locale,
                         const QDateTime& now) const {
    // One level only; a failure shows when the file is created.
    QDir().mkdir(folder_);
    const FolderLock lock(folder_);
    if (!lock.held()) {
        fail(withPath(cannotCreate));
    }
    // Grown in place: for a long file a second copy would cost as much as the write.
    QByteArray content = withCrLfEnds(currentContent());
    content += toWindows1252(resultLine(etat, texteNiveau, locale, now));
    content += crLf;
    switch (replaceFile(path(), content)) {
    case ReplaceOutcome::Replaced:
        return;
    case ReplaceOutcome::CannotCreate:
        fail(withPath(cannotCreate));
    case ReplaceOutcome::WriteFailed:
        fail(QString::fromUtf8("Erreur d'écriture dans le flux"));
    }
}

// The file's bytes, or the header alone when there is no file yet.
QByteArray ResultsFile::currentContent() const {
    const QFileInfo info(path());
    if (!info.exists()) {
        return toWindows1252(QString::fromUtf8("Résultat des tests")) + crLf;
    }
    if (info.isDir()) {
        fail(withPath(cannotCreate));
    }
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly)) {
        fail(withPath(cannotOpen));
    }
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        fail(withPath(cannotOpen));
    }
    return content;
}

QString ResultsFile::withPath(const char* message) const {
    return QString::fromUtf8(message).arg(QDir::toNativeSeparators(path()));
}

} // namespace results
