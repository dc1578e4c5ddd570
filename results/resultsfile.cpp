#include "resultsfile.h"

#include "appendinplace.h"
#include "filelock.h"
#include "lineends.h"
#include "newfile.h"
#include "replacefile.h"
#include "resultline.h"
#include "windows1252.h"
#include "writeoutcome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <functional>
#include <new>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace results {

namespace {

constexpr char crLf[] = "\r\n";
constexpr char cannotCreate[] = "Ne peut créer le fichier %1";
constexpr char cannotOpen[] = "Ne peut ouvrir le fichier %1";
constexpr char writeError[] = "Erreur d'écriture dans le flux";

[[noreturn]] void fail(const QString& message) {
    throw ResultsError(message.toStdString());
}

// Reads `fd` from where it stands to its end, piece by piece; false on a read error.
bool readPieces(int fd, const std::function<void(const char*, qsizetype)>& take) {
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::read(fd, piece.data(), static_cast<std::size_t>(piece.size()));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return got == 0;
        }
        take(piece.constData(), got);
    }
}

// The whole file behind `fd` with its line ends mended, then `line`; nothing when it cannot
// be read or does not fit in memory.
std::optional<QByteArray> mendedWith(int fd, const QByteArray& line) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) {
        return std::nullopt;
    }
    try {
        QByteArray content;
        content.reserve(static_cast<qsizetype>(info.st_size));
        if (!readPieces(fd,
                        [&](const char* data, qsizetype size) { content.append(data, size); })) {
            return std::nullopt;
        }
        QByteArray mended = withCrLfEnds(content);
        content.clear(); // a long file is held twice at most
        return mended + line;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

QString homeFolder() {
    QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty()) {
        if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) {
            home = QFile::decodeName(entry->pw_dir);
        }
    }
    return home;
}

} // namespace

ResultsFile::ResultsFile(QString folder, std::chrono::milliseconds lockLimit)
    : folder_(std::move(folder)), lockLimit_(lockLimit) {}

QString ResultsFile::defaultFolder() {
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\Clavorine");
#else
    return QDir::cleanPath(homeFolder() + QStringLiteral("/Clavorine"));
#endif
}

QString ResultsFile::path() const {
    return folder_ + QString::fromUtf8("/Résultats.txt");
}

void ResultsFile::append(const drill::Etat& etat, const QString& texteNiveau, const QLocale& locale,
                         const QDateTime& now) const {
    // One level only, and never at the root of the file system; a failure shows when the file
    // is created.
    if (!QFileInfo(folder_).dir().isRoot()) {
        QDir().mkdir(folder_);
    }
    const QByteArray line = toWindows1252(resultLine(etat, texteNiveau, locale, now)) + crLf;
    const QDeadlineTimer deadline(lockLimit_);
    for (;;) {
        const FileLock lock(path(), deadline);
        if (lock.state() != FileLock::State::Missing) {
            appendLocked(lock, line);
            return;
        }
        createWithHeader();
        if (deadline.hasExpired()) { // it keeps vanishing
            fail(withPath(cannotCreate));
        }
    }
}

void ResultsFile::appendLocked(const FileLock& lock, const QByteArray& line) const {
    switch (lock.state()) {
    case FileLock::State::Held:
        break;
    case FileLock::State::CannotOpen:
        fail(withPath(cannotOpen));
    case FileLock::State::Missing:
    case FileLock::State::NotAFile:
    case FileLock::State::Busy: // another program holds the file
        fail(withPath(cannotCreate));
    }
    // The file this program writes ends every line with CR LF: the new line then simply
    // follows. Anything else is rewritten whole with its line ends mended.
    CrLfCheck check;
    if (!readPieces(lock.handle(),
                    [&](const char* data, qsizetype size) { check.feed(data, size); })) {
        fail(withPath(cannotOpen));
    }
    if (check.crLfOnly()) {
        failOn(appendInPlace(path(), line));
        return;
    }
    const std::optional<QByteArray> rewritten = mendedWith(lock.handle(), line);
    if (!rewritten) {
        fail(withPath(cannotOpen));
    }
    failOn(replaceFile(path(), *rewritten));
}

void ResultsFile::createWithHeader() const {
    failOn(createFile(path(), toWindows1252(QString::fromUtf8(headerText)) + crLf));
}

void ResultsFile::failOn(WriteOutcome outcome) const {
    switch (outcome) {
    case WriteOutcome::Written:
    case WriteOutcome::AlreadyThere:
        return;
    case WriteOutcome::CannotCreate:
        fail(withPath(cannotCreate));
    case WriteOutcome::WriteFailed:
        fail(QString::fromUtf8(writeError));
    }
}

QString ResultsFile::withPath(const char* message) const {
    return QString::fromUtf8(message).arg(QDir::toNativeSeparators(path()));
}

} // namespace results
