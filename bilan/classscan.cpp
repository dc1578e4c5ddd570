// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classscan.h"

#include "nativepath.h"
#include "resultline.h"
#include "windows1252.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <unordered_set>

namespace bilan {

namespace {

struct FileIdHash {
    std::size_t operator()(const FileIdentity& id) const {
        return qHashMulti(0, id.device, id.inode);
    }
};

using FileIds = std::unordered_set<FileIdentity, FileIdHash>;

const QString resultsName = QString::fromUtf8("Résultats.txt");

bool hasTxtExtension(const QByteArray& name) {
    return name.size() > 4 && name.right(4).toLower() == ".txt";
}

// The first bytes of the file `name` in the open folder `folder`; false when it cannot be
// opened or read. Never blocks on a FIFO put there meanwhile.
bool readFirstBytes(int folder, const char* name, QByteArray& bytes) {
    const int fd = openat(folder, name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bytes.resize(headerProbeSize);
    const ssize_t got = read(fd, bytes.data(), static_cast<std::size_t>(bytes.size()));
    close(fd);
    if (got < 0) {
        return false;
    }
    bytes.resize(got);
    return true;
}

// The names in `folder`, hidden ones left out, sorted; each entry read takes one from `budget`.
std::vector<QByteArray> sortedNames(DIR* folder, std::int64_t& budget) {
    std::vector<QByteArray> names;
    while (const dirent* entry = readdir(folder)) {
        if (--budget < 0) {
            break;
        }
        if (entry->d_name[0] != '.') {
            names.emplace_back(entry->d_name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The path with every link resolved; empty when it leads nowhere.
QByteArray realPath(const QByteArray& path) {
    const std::unique_ptr<char, void (*)(void*)> real(realpath(path.constData(), nullptr),
                                                      std::free);
    return real ? QByteArray(real.get()) : QByteArray();
}

// Whether the link `path` leads to `root` or below it. A class is what lies in its folder: a
// pupil's link to "/" or to another class must not bring the whole disk in.
bool staysInside(const QByteArray& path, const QByteArray& root) {
    const QByteArray target = realPath(path);
    return !target.isEmpty() && (target == root || root == "/" || target.startsWith(root + '/'));
}

} // namespace

bool isResultsFileName(const QString& name) {
    return name.normalized(QString::NormalizationForm_C)
               .compare(resultsName, Qt::CaseInsensitive) == 0;
}

bool startsWithHeader(QByteArrayView firstBytes) {
    static const QByteArray windows1252 =
        results::toWindows1252(QString::fromUtf8(results::headerText));
    static const QByteArray utf8(results::headerText);
    if (firstBytes.startsWith("\xEF\xBB\xBF")) {
        firstBytes = firstBytes.sliced(3);
    }
    const auto end = std::find_if(firstBytes.begin(), firstBytes.end(),
                                  [](char c) { return c == '\r' || c == '\n'; });
    QByteArrayView line = firstBytes.first(end - firstBytes.begin());
    while (line.endsWith(' ') || line.endsWith('\t')) {
        line.chop(1);
    }
    return line == windows1252 || line == utf8;
}

ClassScan scanClassFolder(const QString& folder, std::int64_t maxEntries) {
    ClassScan scan;
    FileIds folders;
    FileIds files;
    std::int64_t budget = maxEntries;
    std::vector<QByteArray> pending{nativePath(folder)};
    struct stat status {};
    const QByteArray root = realPath(pending.front());
    if (root.isEmpty() || stat(root.constData(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        scan.unreadable << folder;
        return scan;
    }
    folders.insert({status.st_dev, status.st_ino});

    while (!pending.empty() && !scan.cut) {
        const QByteArray path = std::move(pending.back());
        pending.pop_back();
        const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(path.constData()), closedir);
        if (!listing) {
            scan.unreadable << pathFromNative(path);
            continue;
        }
        scan.folders << pathFromNative(path);
        const std::vector<QByteArray> names = sortedNames(listing.get(), budget);
        const int fd = dirfd(listing.get());
        scan.cut = budget < 0;
        std::vector<QByteArray> subfolders;
        for (const QByteArray& name : names) {
            const QByteArray full = path.endsWith('/') ? path + name : path + '/' + name;
            if (fstatat(fd, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
                (S_ISLNK(status.st_mode) && !staysInside(full, root)) ||
                fstatat(fd, name.constData(), &status, 0) != 0) {
                continue; // gone, a link out of the class, broken or looping: nothing to read
            }
            const FileIdentity id{status.st_dev, status.st_ino};
            if (S_ISDIR(status.st_mode)) {
                if (folders.insert(id).second) {
                    subfolders.push_back(full);
                }
            } else if (S_ISREG(status.st_mode) && hasTxtExtension(name) &&
                       files.insert(id).second) {
                const QString fullName = pathFromNative(full);
                QByteArray first;
                if (isResultsFileName(pathFromNative(name))) {
                    scan.files.push_back({fullName, id});
                } else if (!readFirstBytes(fd, name.constData(), first)) {
                    scan.unreadable << fullName;
                } else if (startsWithHeader(first)) {
                    scan.files.push_back({fullName, id});
                }
            }
        }
        pending.insert(pending.end(), subfolders.rbegin(), subfolders.rend());
    }
    return scan;
}

} // namespace bilan
