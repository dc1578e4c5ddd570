#include "replacefile.h"

#include "linktarget.h"
#include "syncfolder.h"

#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>
#include <unistd.h>

namespace results {

namespace {

// Only root may give a file away; a member of the old group may still give it that group.
void keepOwner(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        [[maybe_unused]] const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
}

} // namespace

WriteOutcome replaceFile(const QString& path, const QByteArray& content) {
    const QString target = linkTarget(path);
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old {};
    if (::stat(targetName.constData(), &old) != 0) {
        return WriteOutcome::CannotCreate;
    }
    // Written beside the link's target, so that the rename replaces the target, not the link.
    // The rename itself would ignore the old file's protection, but QSaveFile refuses a file
    // this user may not write.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        return WriteOutcome::CannotCreate;
    }
    keepOwner(file.handle(), old);
    // A write that stops part-way is not an error to QSaveFile: commit() would rename the
    // shortened file over the old one.
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        return WriteOutcome::WriteFailed;
    }
    if (!file.commit()) {
        return file.error() == QFileDevice::RenameError ? WriteOutcome::CannotCreate
                                                        : WriteOutcome::WriteFailed;
    }
    syncFolderOf(target);
    return WriteOutcome::Written;
}

} // namespace results
