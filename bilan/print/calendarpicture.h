// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "practicecalendar.h"

#include <QRectF>

class QPainter;

namespace bilan {

// The calendar's height for `width`: seven rows of cells, none larger than `largestCell`, under
// a line of month names.
double calendarHeight(const PracticeCalendar& calendar, double width, double largestCell = 10);

// Draws `calendar` from the top of `area`: a column per week, Monday at the top, each day of
// the period a cell shaded by the notes named, the months named above their first week. When
// the weeks are too many for the width, the last ones that fit. Returns its bottom.
double drawPracticeCalendar(QPainter& painter, const QRectF& area, const PracticeCalendar& calendar,
                            double largestCell = 10);

} // namespace bilan
