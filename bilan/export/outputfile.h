// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exportfailure.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace bilan {

// The output name that means the standard output.
inline const QString standardOutput = QStringLiteral("-");

// How long a pipe's reader may take nothing before a write to it gives up.
inline constexpr int stallSeconds = 10;

// Whether writing `output` means writing the standard output: "-", or any name for the file,
// pipe or terminal it is (/dev/stdout, /proc/self/fd/1, the file's own name).
bool namesStandardOutput(const QString& output);

// The one of `others` that writing `output` would overwrite: the same file through any links
// (the standard output's file for "-"), or the same name when neither is there yet. Empty when
// there is none.
QString overwrittenAmong(const QString& output, const QStringList& others);

// Puts `bytes` at `output`, a name the user chose, never over one of `inputs`. The standard
// output, however named, is written as it stands, so that `>>` appends. A regular file, or a name
// not there yet, gets a temporary file beside it, renamed over the name once every byte is
// written and flushed to disk, so the old file stays whole on any failure. A symbolic link at
// the name is refused, never followed, except the system's names for the program's own
// descriptors (/dev/fd/N). A pipe that someone reads and a character device (/dev/null) are
// written in place without ever blocking: a pipe nobody reads is refused at once, one whose
// reader stops reading after stallSeconds; anything else is refused. Returns why it was not
// written, no failure once it was.
ExportFailure writeOutput(const QString& output, const QByteArray& bytes,
                          const QStringList& inputs);

// Puts `bytes` under the first of `name(1)`, `name(2)`, … that nothing holds yet, all in one
// folder, through a temporary file renamed only where nothing is: whatever holds a name (a
// file, a link, a pipe) stays as it is. `written` gets the name used. Returns why nothing was
// written, no failure once it was.
ExportFailure writeNewOutput(const std::function<QString(int copy)>& name, const QByteArray& bytes,
                             QString& written);

} // namespace bilan
