// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixture.h"

#include "nombres.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace fixture {

const QLocale french(QLocale::French, QLocale::France);
// Latin-1 bytes with CR LF ends, as the tests expect them on disk.
const QByteArray header("R\xe9sultat des tests\r\n");
const QByteArray firstLine("14/12/2024 16:05:31 Lecture de cl\xe9s en cl\xe9 de SOL Facile , "
                           "Questions: 3, Justes: 20, Fausses: 4, Note: 16,66\r\n");
const QByteArray secondLine("14/12/2024 16:20:02 Lecture de cl\xe9s en cl\xe9 de FA4 Tr\xe8s "
                            "facile , Questions: 1, Justes: 0, Fausses: 0, Pas de notation\r\n");

void appendFirst(const results::ResultsFile& file) {
    drill::Etat etat;
    // Key 0 gives "SOL" and key 2 gives "FA4" in the expected lines.
    etat.cle = 0;
    etat.questions = 3;
    etat.justes = 20;
    etat.fausses = 4;
    // Gives the "Note: 16,66" of firstLine once written with the French decimal comma.
    etat.moyenne = drill::arrondi40(50.0L / 3);
    file.append(etat, QStringLiteral("Facile"), french,
                QDateTime(QDate(2024, 12, 14), QTime(16, 5, 31)));
}

void appendSecond(const results::ResultsFile& file) {
    drill::Etat etat;
    etat.cle = 2;
    etat.questions = 1;
    // A moyenne of 21 yields "Pas de notation", here and in the helper's lines.
    etat.moyenne = 21;
    file.append(etat, QString::fromUtf8("Très facile"), french,
                QDateTime(QDate(2024, 12, 14), QTime(16, 20, 2)));
}

// Mirrors the helper's fixed state: key 0, one question, moyenne 21, 14/12/2024 16:05:31.
QByteArray helperLine(const QByteArray& niveau) {
    return "14/12/2024 16:05:31 Lecture de cl\xe9s en cl\xe9 de SOL " + niveau +
           " , Questions: 1, Justes: 0, Fausses: 0, Pas de notation\r\n";
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    // A marker instead of empty bytes, so an unreadable file never equals an expected empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // On failure these return only from this helper; the calling test goes on, already marked
    // failed.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

struct stat statOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        // A missing path gives st_ino 0, which inode comparisons then see.
        info = {};
    }
    return info;
}

// Only ResultsError is caught; any other exception still ends the test.
QString errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const results::ResultsError& error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("<no error>");
}

QStringList entriesOf(const QString& folder) {
    // Hidden and System make leftover dot files and dangling links show up.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

HelperRun runHelper(const QStringList& arguments) {
    QProcess helper;
    helper.start(QStringLiteral(APPEND_HELPER), arguments);
    // A crash or timeout gives -1 with stderr; otherwise stdout, where the helper prints its
    // error.
    if (!helper.waitForFinished(30'000) || helper.exitStatus() != QProcess::NormalExit) {
        return {-1, QString::fromUtf8(helper.readAllStandardError())};
    }
    return {helper.exitCode(), QString::fromUtf8(helper.readAllStandardOutput())};
}

} // namespace fixture
