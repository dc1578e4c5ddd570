// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resultsfile.h"

#include "appendinplace.h"
#include "linktarget.h"
#include "lockedfile.h"
#include "newfile.h"
#include "resultline.h"
#include "windows1252.h"
#include "writeoutcome.h"

#include <QFile>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace results {

namespace {

constexpr char crLf[] = "\r\n";
// Appended to a folder that has no trailing slash; the name's bytes are UTF-8 as the source writes
// them.
constexpr char fileName[] = "/Résultats.txt";
constexpr char cannotCreate[] = "Ne peut créer le fichier %1";
constexpr char cannotOpen[] = "Ne peut ouvrir le fichier %1";
constexpr char writeError[] = "Erreur d'écriture dans le flux";

[[noreturn]] void fail(const QString& message) {
    // toStdString gives UTF-8, which what() then carries.
    throw ResultsError(message.toStdString());
}

// The bytes as they stand: a home folder's name need not be UTF-8.
QByteArray homeFolder() {
    QByteArray home = qgetenv("HOME");
    // An empty HOME counts as unset; when the password database gives no folder either, home stays
    // empty and the default becomes "/Clavorine".
    if (home.isEmpty()) {
        if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) {
            home = entry->pw_dir;
        }
    }
    // Trailing slashes go so that the joined path has exactly one: "/home/ana//" gives
    // "/home/ana".
    while (home.endsWith('/')) {
        home.chop(1);
    }
    return home;
}

} // namespace

ResultsFile::ResultsFile(QByteArray folder, std::chrono::milliseconds lockLimit)
    : folder_(std::move(folder)), lockLimit_(lockLimit) {}

ResultsFile::ResultsFile(const QString& folder, std::chrono::milliseconds lockLimit)
    : ResultsFile(QFile::encodeName(folder), lockLimit) {}

QByteArray ResultsFile::defaultFolder() {
    return homeFolder() + "/Clavorine";
}

QByteArray ResultsFile::nativePath() const {
    return folder_ + fileName;
}

QString ResultsFile::path() const {
    return QFile::decodeName(nativePath());
}

void ResultsFile::append(const drill::Etat& etat, const QString& texteNiveau, const QLocale& locale,
                         const QDateTime& now) const {
    makeFolder();
    // Encoded once, before the loop, so that a pass after creating the file appends the same
    // bytes.
    const QByteArray line = toWindows1252(resultLine(etat, texteNiveau, locale, now)) + crLf;
    // One deadline for every pass: the whole append waits at most lockLimit_ in all, not that long
    // per attempt.
    const QDeadlineTimer deadline(lockLimit_);
    for (;;) {
        // Scoped to one pass, so it is destroyed before the file is created and opened again on
        // the next pass.
        const LockedFile file(nativePath(), deadline);
        switch (file.state()) {
        case LockedFile::State::Held:
            failOn(appendInPlace(file.handle(), line));
            return;
        case LockedFile::State::Missing:
            // A file that another process made first counts as success too; the next pass then
            // opens it and appends.
            createWithHeader();
            if (deadline.hasExpired()) { // it keeps vanishing
                fail(withPath(cannotCreate));
            }
            break;
        // fail never returns, so no case falls into the next one.
        case LockedFile::State::Unreadable:
            fail(withPath(cannotOpen));
        case LockedFile::State::Unwritable:
            fail(withPath(cannotCreate));
        }
    }
}

// One level only, and never at the root of the file system; a failure shows when the file is
// created.
void ResultsFile::makeFolder() const {
    const QByteArray parent = folderOf(folder_);
    // mkdir's result is ignored: a folder already there is fine, and any other failure surfaces
    // when the file is created.
    if (parent != "/" && !parent.isEmpty()) {
        ::mkdir(folder_.constData(), 0777);
    }
}

void ResultsFile::createWithHeader() const {
    failOn(createFile(nativePath(), toWindows1252(QString::fromUtf8(headerText)) + crLf));
}

void ResultsFile::failOn(WriteOutcome outcome) const {
    switch (outcome) {
    case WriteOutcome::Written:
    case WriteOutcome::AlreadyThere:
        return;
    case WriteOutcome::CannotOpen:
        fail(withPath(cannotOpen));
    case WriteOutcome::CannotCreate:
        fail(withPath(cannotCreate));
    case WriteOutcome::WriteFailed:
        // This message alone names no path.
        fail(QString::fromUtf8(writeError));
    }
}

QString ResultsFile::withPath(const char* message) const {
    return QString::fromUtf8(message).arg(path());
}

} // namespace results
