// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tables.h"
#include "tally.h"

#include <QByteArray>

#include <array>

namespace bilan {

// The part of a results line after its date and time, as Windows-1252 bytes.
class TallyLine {
  public:
    TallyLine();

    // Where " Lecture de clés " starts in [begin, end), or nullptr: the date and time end there.
    const char* findOpening(const char* begin, const char* end) const;
    // Reads clef, level, counts and average from the opening to `end` into `tally`.
    bool read(const char* opening, const char* end, Tally& tally) const;

  private:
    QByteArray opening_;
    std::array<QByteArray, drill::cles.size()> phrases_;
    std::array<QByteArray, drill::niveaux.size()> niveaux_;
};

} // namespace bilan
