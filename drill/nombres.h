// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace drill {

// `value` rounded to the nearest number with a 40-bit significand, a tie away from zero.
double arrondi40(long double value);

// `value` rounded to 15 significant digits, written positionally with `separator` as the
// decimal separator, then cut (not rounded) to its first `n` characters.
std::string reeltexte(double value, int n, std::string_view separator);

} // namespace drill
