// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "nombres.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace drill {

double arrondi40(long double value) {
    if (value == 0 || !std::isfinite(value)) {
        return static_cast<double>(value);
    }
    int exponent = 0;
    const long double mantissa = std::frexp(value, &exponent); // 0.5 <= |mantissa| < 1
    // roundl rounds halfway cases away from zero.
    const long double significand = std::round(std::ldexp(mantissa, 40));
    return static_cast<double>(std::ldexp(significand, exponent - 40));
}

namespace {

// Positional text of `value` to 15 significant digits, with '.' as separator.
std::string positional(double value) {
    // to_chars, unlike printf, never takes the decimal sign of the C library's locale.
    char buffer[32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14).ptr;
    const std::string scientific(buffer, end);
    const bool negative = scientific.front() == '-';
    const std::size_t start = negative ? 1 : 0;
    const std::size_t e = scientific.find('e');
    std::string digits = scientific.substr(start, 1) + scientific.substr(start + 2, e - start - 2);
    const int exponent = std::atoi(scientific.c_str() + e + 1);

    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    if (digits == "0") {
        return "0";
    }

    std::string integerPart;
    std::string fractionPart;
    if (exponent >= 0) {
        const auto integerLength = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerLength) {
            integerPart = digits + std::string(integerLength - digits.size(), '0');
        } else {
            integerPart = digits.substr(0, integerLength);
            fractionPart = digits.substr(integerLength);
        }
    } else {
        integerPart = "0";
        fractionPart = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    std::string text = negative ? "-" + integerPart : integerPart;
    if (!fractionPart.empty()) {
        text += '.' + fractionPart;
    }
    return text;
}

} // namespace

std::string reeltexte(double value, int n, std::string_view separator) {
    // Cut while the separator is still one character, then put the locale's in its place.
    std::string text = positional(value).substr(0, static_cast<std::size_t>(std::max(n, 0)));
    const std::size_t point = text.find('.');
    if (point != std::string::npos) {
        text.replace(point, 1, separator.empty() ? std::string_view(".") : separator);
    }
    return text;
}

} // namespace drill
