// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <optional>

// Reads the eight note heads off a screenshot of the whole window.
namespace staffreader {

// Staff step of note i (1..8), or nothing when no head is drawn there.
std::optional<int> noteStep(const QImage& window, int i);

bool isInk(QRgb pixel);

} // namespace staffreader
