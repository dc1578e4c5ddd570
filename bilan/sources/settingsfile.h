// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace bilan {

// The folder where the view keeps what it remembers between launches, and the file where Qt's
// settings of the view are, inside it.
QString settingsFolder();
QString settingsFilePath();

// False when that file is far larger than anything this program writes there (a list an older
// version let grow without end, or another program's file), or no file at all: Qt reads a
// settings file whole, so the view then leaves it alone rather than wait for it.
bool settingsWithinReason();

} // namespace bilan
