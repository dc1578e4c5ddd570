// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: a failed property stops the run, and a folder of their own for
// the files they write.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

#include <cstdlib>

namespace fuzz {

// libFuzzer keeps the input that made the process abort.
inline void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// A new folder in the temporary folder, made once per process.
inline const QString& scratchFolder() {
    static const QString made = [] {
        QByteArray name = QDir::tempPath().toLocal8Bit() + "/fuzz.XXXXXX";
        check(mkdtemp(name.data()) != nullptr);
        return QString::fromLocal8Bit(name);
    }();
    return made;
}

} // namespace fuzz
