#include "appendinplace.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace results {

WriteOutcome appendInPlace(const QString& path, const QByteArray& line) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return WriteOutcome::CannotCreate;
    }
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        ::close(fd);
        return WriteOutcome::CannotCreate;
    }
    // One write, so that a reader or a kill sees either no line or the whole line.
    ssize_t written;
    do {
        written = ::write(fd, line.constData(), static_cast<std::size_t>(line.size()));
    } while (written < 0 && errno == EINTR);
    const bool whole = written == line.size() && ::fsync(fd) == 0;
    if (!whole) {
        // Takes back a part-line; should even that fail, the failure is still reported.
        [[maybe_unused]] const int undone = ::ftruncate(fd, before.st_size);
    }
    // Once fsync has succeeded the line is on disk, whatever close says.
    ::close(fd);
    return whole ? WriteOutcome::Written : WriteOutcome::WriteFailed;
}

} // namespace results
