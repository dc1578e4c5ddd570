// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "practicecalendar.h"

#include <QWidget>

namespace bilan {

// One pupil's practice calendar on their page, drawn as on their bulletin.
class CalendarView : public QWidget {
    Q_OBJECT
  public:
    explicit CalendarView(QWidget* parent = nullptr);

    void show(PracticeCalendar calendar);
    const PracticeCalendar& calendar() const { return calendar_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fitHeight();

    PracticeCalendar calendar_;
};

} // namespace bilan
