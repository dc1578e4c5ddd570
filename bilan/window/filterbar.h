// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "periods.h"
#include "tallyfilter.h"

#include <QWidget>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QToolButton;

namespace bilan {

// The filters by pupil, clef, level and period (its own days, or a preset of the school year
// chosen, with the terms the school has), in a row that wraps when the window is narrow.
class FilterBar : public QWidget {
    Q_OBJECT
  public:
    explicit FilterBar(QWidget* parent = nullptr);

    TallyFilter filter() const;
    void setPupils(const QStringList& names); // keeps the pupil chosen, by name
    // The first and last days of every tally open: offered by the period's boxes while
    // unticked, and the school years they cover offered in their box.
    void setSpan(QDate first, QDate last);
    // Chooses the clef, level and period of `filter` (-1 or null: open), as a saved class
    // gives them; its pupils are left as they are.
    void choose(const TallyFilter& filter);
    // Chooses `preset`, or the days `from` to `to` when there is none. A preset's school year is
    // that of `from` when the tallies open cover it, else the latest they cover.
    void choosePeriod(std::optional<PeriodPreset> preset, QDate from, QDate to);
    std::optional<PeriodPreset> preset() const; // none for days of the teacher's own
    int schoolYear() const;                     // the one the presets are seen in

    const SchoolCalendar& calendar() const { return calendar_; }
    // The school's terms, for a class opened: the presets offered follow its division.
    void setCalendar(const SchoolCalendar& calendar);
    // Asks the teacher the terms' days of the school year chosen.
    void editTerms();

  signals:
    void changed();
    void calendarChanged(); // by the teacher

  private:
    void fillPresets();
    void fillYears(const std::vector<int>& years);
    void applyPreset();
    void yearPicked();
    DateRange presetDays(PeriodPreset preset) const; // in the school year chosen
    void showDays(QDate from, QDate to);
    void edited(); // by hand: the period becomes the teacher's own

    QComboBox* pupil_;
    QComboBox* cle_;
    QComboBox* niveau_;
    QCheckBox* fromOn_;
    QDateEdit* from_;
    QCheckBox* toOn_;
    QDateEdit* to_;
    QComboBox* year_;
    QComboBox* period_;
    QToolButton* terms_;
    SchoolCalendar calendar_;
    std::vector<int> years_; // those the tallies cover, ascending
    bool applyingPreset_ = false;
};

} // namespace bilan
