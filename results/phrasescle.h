#pragma once

#include <array>
#include <string_view>

namespace results {

// The clef phrase of a results line, indexed by `cle`; each phrase ends with a blank (UTF-8).
constexpr std::array<std::string_view, 8> phrasesCle{
    "en clé de SOL ", "en clé d'UT3 ", "en clé de FA4 ", "en clé d'UT2 ",
    "en clé de FA3 ", "en clé d'UT1 ", "en clé d'UT4 ",  "en système SOL et FA ",
};

} // namespace results
