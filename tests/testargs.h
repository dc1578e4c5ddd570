// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// QTest's arguments for a test whose first `leading` arguments are its own (programs to run,
// an expected scale): its name, then what follows them (test function names, for instance).
inline QStringList qtestArguments(int argc, char** argv, int leading) {
    QStringList arguments{QString::fromLocal8Bit(argv[0])};
    for (int i = 1 + leading; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}
