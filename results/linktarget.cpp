#include "linktarget.h"

#include <QFileInfo>

namespace results {

QString linkTarget(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; info.isSymLink(); ++depth) {
        if (depth == 40) { // as the kernel gives up with ELOOP
            return path;
        }
        info.setFile(info.symLinkTarget());
    }
    return info.filePath();
}

} // namespace results
