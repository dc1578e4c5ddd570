#include "newfile.h"

#include "linktarget.h"
#include "syncfolder.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace results {

namespace {

// rename() that fails with EEXIST instead of replacing; link() where the file system does
// not take the flag.
bool renameNoReplace(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    if (::link(from.constData(), to.constData()) != 0) {
        return false;
    }
    ::unlink(from.constData());
    return true;
}

} // namespace

WriteOutcome createFile(const QString& path, const QByteArray& content) {
    const QString target = linkTarget(path);
    // A name of its own, so that neither a leftover nor another process's file is in the way.
    QFile temporary(target + u'.' + QString::number(QRandomGenerator::system()->generate64(), 36) +
                    QStringLiteral(".tmp"));
    if (!temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        return WriteOutcome::CannotCreate;
    }
    const bool written = temporary.write(content) == content.size() && temporary.flush() &&
                         ::fsync(temporary.handle()) == 0;
    temporary.close();
    if (!written) {
        temporary.remove();
        return WriteOutcome::WriteFailed;
    }
    if (!renameNoReplace(QFile::encodeName(temporary.fileName()), QFile::encodeName(target))) {
        const bool taken = errno == EEXIST;
        temporary.remove();
        return taken ? WriteOutcome::AlreadyThere : WriteOutcome::CannotCreate;
    }
    syncFolderOf(target);
    return WriteOutcome::Written;
}

} // namespace results
