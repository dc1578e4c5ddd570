// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows1252.h"

#include <QByteArray>
#include <QLatin1Char>
#include <QString>

// A results line of minute `minute`, the same bytes each time for the same minute.
inline QByteArray minuteLine(int minute) {
    return results::toWindows1252(
        QStringLiteral("14/12/2024 16:%1:00 Lecture de clés en clé de SOL Facile , Questions: 1, "
                       "Justes: 8, Fausses: 0, Note: 20\r\n")
            .arg(minute, 2, 10, QLatin1Char('0')));
}
