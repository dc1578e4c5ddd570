// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "schoolterms.h"

#include <QJsonObject>

namespace bilan {

// The school's terms as a class file keeps them:
// {"decoupage": "trimestres", "dates": {"2025-2026": [{"du": "2025-09-01", "au": …}, …]}}.
QJsonObject calendarObject(const SchoolCalendar& calendar);

// The terms a class file keeps; a school year whose days are missing, ill-typed or do not make
// its terms is left to the calendar's blocks, and a file without any to the calendar.
SchoolCalendar readCalendar(const QJsonObject& object);

} // namespace bilan
