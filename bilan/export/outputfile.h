// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exportfailure.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace bilan {

// The output name that means the standard output.
inline const QString standardOutput = QStringLiteral("-");

// The one of `others` that writing `output` would overwrite: the same file through any links
// (the standard output's file for "-"), or the same name when neither is there yet. Empty when
// there is none.
QString overwrittenAmong(const QString& output, const QStringList& others);

// Puts `bytes` at `output`, never over one of `inputs`. A regular file, or a name not there
// yet, gets a temporary file beside it, renamed over it once every byte is written and flushed
// to disk, so the old file stays whole on any failure; a link stays a link. Anything else that
// is already there (a device, a pipe, "-") is written in place. Returns why it was not written,
// no failure once it was.
ExportFailure writeOutput(const QString& output, const QByteArray& bytes,
                          const QStringList& inputs);

} // namespace bilan
