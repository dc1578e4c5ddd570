// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <ftw.h>
#include <sys/stat.h>

#include <cstdio>

// The file's bytes, or a text no test expects when it cannot be read.
inline QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot be read)");
}

inline bool writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// What is at `path` itself, a link not followed (S_IFREG, S_IFLNK…); 0 when nothing is.
inline mode_t typeOf(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

// Removes `folder` and everything below it, names that are not UTF-8 included: QTemporaryDir
// reads names through the locale's codec, and leaves those behind.
inline bool removeTree(const QByteArray& folder) {
    return ::nftw(
               folder.constData(),
               [](const char* path, const struct stat*, int, FTW*) { return std::remove(path); },
               16, FTW_DEPTH | FTW_PHYS) == 0;
}
