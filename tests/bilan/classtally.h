#pragma once

#include "tally.h"

#include <QDate>

#include <cstdint>

// A tally of `source` on `date` at `hour`, with the mark the drill gives its notes.
inline bilan::Tally classTally(std::uint16_t source, QDate date, int hour, int cle, int niveau,
                               int questions, int justes, int fausses) {
    bilan::Tally t;
    t.source = source;
    t.jour = static_cast<int>(date.toJulianDay());
    t.secondes = hour * 3600;
    t.cle = static_cast<std::uint8_t>(cle);
    t.niveau = static_cast<std::uint8_t>(niveau);
    t.questions = questions;
    t.justes = justes;
    t.fausses = fausses;
    t.note = justes + fausses > 0 ? 20.0 * justes / (justes + fausses) : bilan::sansNote;
    return t;
}
