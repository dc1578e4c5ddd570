// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace app {

// The window's own font: "Comic Sans MS", with Comic Neue where it is missing; regular.
QFont comicFont(int pixelSize);

// The controls' font: "MS Sans Serif", with Liberation Sans where it is missing; bold.
QFont sansFont(int pixelSize);

} // namespace app
