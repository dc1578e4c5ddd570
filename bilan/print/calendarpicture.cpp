// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendarpicture.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <array>

namespace bilan {

namespace {

constexpr double smallestCell = 3; // below, a day could not be told from the next
constexpr double dayLabels = 26;   // room for « lun. » at the left
constexpr double monthLine = 11;
constexpr std::array<QRgb, 5> calendarInks{0xdcdfe4, 0xc6e48b, 0x7bc96f, 0x239a3b, 0x196127};

// The cell size that fits every week into the width left after the day labels, clamped between 3
// and largestCell. For example, a width of 176 with 30 weeks gives (176 − 26) / 30 = 5. Treating
// an empty calendar as one week avoids dividing by zero, and the max keeps the clamp bounds in
// order.
double cellFor(const PracticeCalendar& calendar, double width, double largestCell) {
    const int weeks = std::max(calendar.weeks(), 1);
    return std::clamp((width - dayLabels) / weeks, smallestCell,
                      std::max(largestCell, smallestCell));
}

} // namespace

// Zero when there are no weeks, to match drawPracticeCalendar, which then draws nothing.
double calendarHeight(const PracticeCalendar& calendar, double width, double largestCell) {
    return calendar.weeks() == 0 ? 0 : monthLine + 7 * cellFor(calendar, width, largestCell);
}

double drawPracticeCalendar(QPainter& painter, const QRectF& area, const PracticeCalendar& calendar,
                            double largestCell) {
    if (calendar.weeks() == 0) {
        return area.top();
    }
    const double cell = cellFor(calendar, area.width(), largestCell);
    // At the 3-unit floor not every week may fit; firstWeek skips the earliest weeks so that the
    // last ones are shown.
    const int shown =
        std::min(calendar.weeks(), static_cast<int>((area.width() - dayLabels) / cell));
    const int firstWeek = calendar.weeks() - shown;
    const double top = area.top() + monthLine;
    const double left = area.left() + dayLabels;
    painter.save();
    QFont small = painter.font();
    small.setPointSizeF(6.5);
    painter.setFont(small);
    painter.setPen(QColor(0x606060));
    // Only the Monday, Wednesday and Friday rows are labelled.
    for (const auto& [row, name] : {std::pair{0, "lun."}, {2, "mer."}, {4, "ven."}}) {
        painter.drawText(QRectF(area.left(), top + row * cell, dayLabels - 3, cell),
                         Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8(name));
    }
    const QLocale french(QLocale::French);
    const QFontMetricsF metrics(small, painter.device());
    int lastMonth = -1;
    double labelEnd = area.left();
    for (int week = firstWeek; week < calendar.weeks(); ++week) {
        const double x = left + (week - firstWeek) * cell;
        // A month is named above the week holding its first day, when its name has room.
        const QDate sunday = calendar.day(static_cast<std::size_t>(week) * 7 + 6);
        if (sunday.month() != lastMonth) {
            const QString name = french.monthName(sunday.month(), QLocale::ShortFormat);
            const double width = metrics.horizontalAdvance(name);
            // labelEnd keeps a name from overlapping the previous one; a month with no room goes
            // unnamed but is still recorded as seen.
            if (x >= labelEnd && x + width <= area.right()) {
                painter.drawText(QPointF(x, top - 3), name);
                labelEnd = x + width + 2;
            }
            lastMonth = sunday.month();
        }
        for (int weekday = 0; weekday < 7; ++weekday) {
            const std::size_t index = static_cast<std::size_t>(week) * 7 + weekday;
            const QDate day = calendar.day(index);
            // Padding days before the start or after the end of the period are left blank.
            if (day < calendar.from || day > calendar.to) {
                continue;
            }
            // calendarShade maps the day's note count to one of the five inks.
            const int shade = calendarShade(calendar.notes[index]);
            // The half-unit inset on each side leaves a 1-unit gap between cells.
            painter.fillRect(QRectF(x + 0.5, top + weekday * cell + 0.5, cell - 1, cell - 1),
                             QColor(calendarInks[static_cast<std::size_t>(shade)]));
        }
    }
    painter.restore();
    // The bottom is computed from the cell size, which is the same height calendarHeight gives.
    return top + 7 * cell;
}

} // namespace bilan
