// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendarview.h"

#include "calendarpicture.h"

#include <QPainter>

#include <cmath>

namespace bilan {

namespace {

constexpr int margin = 4;
// Readable on the pupil's page, and small enough that the words above it stay in sight.
constexpr double largestCell = 13;

} // namespace

CalendarView::CalendarView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("calendar"));
    setToolTip(QStringLiteral("Une case par jour de la période, d'autant plus foncée que l'élève "
                              "a nommé de notes ce jour-là"));
}

void CalendarView::show(PracticeCalendar calendar) {
    calendar_ = std::move(calendar);
    fitHeight();
    update();
}

void CalendarView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    drawPracticeCalendar(painter, QRectF(rect()).adjusted(margin, margin, -margin, -margin),
                         calendar_, largestCell);
}

void CalendarView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitHeight();
}

void CalendarView::fitHeight() {
    const double height = calendarHeight(calendar_, width() - 2 * margin, largestCell);
    setFixedHeight(static_cast<int>(std::ceil(height)) + 2 * margin);
}

} // namespace bilan
