#include "nombres.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace drill {

double arrondi40(long double value) {
    if (value == 0 || !std::isfinite(value)) {
        return static_cast<double>(value);
    }
    int exposant = 0;
    const long double mantisse = std::frexp(value, &exposant); // 0.5 <= |mantisse| < 1
    // roundl rounds halfway cases away from zero.
    const long double significande = std::round(std::ldexp(mantisse, 40));
    return static_cast<double>(std::ldexp(significande, exposant - 40));
}

namespace {

// Positional text of `value` to 15 significant digits, with '.' as separator.
std::string positionnel(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    const std::string scientifique = buffer;
    const bool negatif = scientifique.front() == '-';
    const std::size_t debut = negatif ? 1 : 0;
    const std::size_t e = scientifique.find('e');
    std::string chiffres =
        scientifique.substr(debut, 1) + scientifique.substr(debut + 2, e - debut - 2);
    const int exposant = std::atoi(scientifique.c_str() + e + 1);

    while (chiffres.size() > 1 && chiffres.back() == '0') {
        chiffres.pop_back();
    }
    if (chiffres == "0") {
        return "0";
    }

    std::string entier;
    std::string fraction;
    if (exposant >= 0) {
        const auto longueurEntier = static_cast<std::size_t>(exposant) + 1;
        if (chiffres.size() <= longueurEntier) {
            entier = chiffres + std::string(longueurEntier - chiffres.size(), '0');
        } else {
            entier = chiffres.substr(0, longueurEntier);
            fraction = chiffres.substr(longueurEntier);
        }
    } else {
        entier = "0";
        fraction = std::string(static_cast<std::size_t>(-exposant - 1), '0') + chiffres;
    }
    std::string texte = negatif ? "-" + entier : entier;
    if (!fraction.empty()) {
        texte += '.' + fraction;
    }
    return texte;
}

} // namespace

std::string reeltexte(double value, int n, std::string_view separateur) {
    // Cut while the separator is still one character, then put the locale's in its place.
    std::string texte = positionnel(value).substr(0, static_cast<std::size_t>(std::max(n, 0)));
    const std::size_t point = texte.find('.');
    if (point != std::string::npos) {
        texte.replace(point, 1, separateur.empty() ? std::string_view(".") : separateur);
    }
    return texte;
}

} // namespace drill
