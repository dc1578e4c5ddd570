// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

namespace bilan {

// File names are bytes, and not every name is UTF-8. A name goes through a QString and back
// unchanged: UTF-8 sequences become their characters, and any other byte B becomes the lone
// surrogate U+DC00 + B, which no UTF-8 text can hold.
QString pathFromNative(const QByteArray& bytes);
QByteArray nativePath(const QString& path); // the exact bytes pathFromNative() was given

// `path` from the root, cleaned of "." and "..", keeping every byte of the name and of the
// working folder.
QString absolutePath(const QString& path);

// The name as a person reads it: each byte that is not UTF-8 shown as U+FFFD.
QString displayedPath(const QString& path);

// POSIX calls on the name's own bytes; -1 or false with errno set, as the calls do.
int openPath(const QString& path, int flags, mode_t mode = 0);
bool statPath(const QString& path, struct stat& info);
bool isFolder(const QString& path); // through links

} // namespace bilan
