// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

namespace results {

// One piece of a Qt date or time format: a field ("dd", "yyyy", "h", "AP", "t", a day period
// "B" …) or literal text (quoted or not), unquoted.
struct FormToken {
    QString text;
    bool field;
};

QList<FormToken> formTokens(const QString& format);

// The tokens as a format again, every literal quoted.
QString formatOf(const QList<FormToken>& tokens);

} // namespace results
