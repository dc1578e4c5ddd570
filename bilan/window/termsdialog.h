// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "schoolterms.h"

#include <QDialog>

#include <array>

class QDateEdit;
class QDialogButtonBox;
class QLabel;
class QRadioButton;

namespace bilan {

// The days of a school year's terms or semesters as the school has them; OK only once they
// make a school year.
class TermsDialog : public QDialog {
    Q_OBJECT
  public:
    TermsDialog(const SchoolCalendar& calendar, int schoolYear, QWidget* parent = nullptr);

    // The calendar given with the division and this school year's days chosen; days equal to
    // the calendar's blocks are not kept, so that they follow them.
    SchoolCalendar calendar() const;

  private:
    Division division() const;
    std::vector<DateRange> shownTerms() const;
    void showTerms(const std::vector<DateRange>& terms);
    void divisionPicked();
    void check();

    static constexpr std::size_t maxTerms = 3;

    SchoolCalendar calendar_;
    int schoolYear_;
    QRadioButton* trimestres_;
    QRadioButton* semestres_;
    std::array<QLabel*, maxTerms> names_{};
    std::array<QLabel*, maxTerms> untils_{}; // « au » between a term's days
    std::array<QDateEdit*, maxTerms> from_{};
    std::array<QDateEdit*, maxTerms> to_{};
    QLabel* problem_;
    QDialogButtonBox* buttons_;
};

} // namespace bilan
