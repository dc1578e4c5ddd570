#include "replacefile.h"

#include "linktarget.h"
#include "syncfolder.h"

#include <QFile>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace results {

namespace {

// The rename ignores the old file's protection, so ask the system whether this user may
// write it, exactly as an append in place would.
bool mayWrite(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

// Only root may give a file away; a member of the old group may still give it that group.
void keepOwnerAndMode(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        return;
    }
    // A change of owner clears the set-id bits.
    ::fchmod(fd, old.st_mode & 07777);
}

} // namespace

ReplaceOutcome replaceFile(const QString& path, const QByteArray& content) {
    const QString target = linkTarget(path);
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old {};
    if (::stat(targetName.constData(), &old) != 0 || !mayWrite(targetName)) {
        return ReplaceOutcome::CannotCreate;
    }
    // Written beside the link's target, so that the rename replaces the target, not the link.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        return ReplaceOutcome::CannotCreate;
    }
    keepOwnerAndMode(file.handle(), old);
    // A write that stops part-way is not an error to QSaveFile: commit() would rename the
    // shortened file over the old one.
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        return ReplaceOutcome::WriteFailed;
    }
    if (!file.commit()) {
        return file.error() == QFileDevice::RenameError ? ReplaceOutcome::CannotCreate
                                                        : ReplaceOutcome::WriteFailed;
    }
    syncFolderOf(target);
    return ReplaceOutcome::Replaced;
}

} // namespace results
