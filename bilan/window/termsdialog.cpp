// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "termsdialog.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace bilan {

namespace {

// Builds a term's label from its zero-based index. Index 0 gives "1er trimestre : du" and index 1
// under semestres gives "2e semestre : du". The no-break space keeps the colon off the start of a
// line, and "du" reads on into its row's first date edit.
QString termName(Division division, std::size_t term) {
    const QString rank = term == 0 ? QStringLiteral("1er") : QStringLiteral("%1e").arg(term + 1);
    return QString::fromUtf8("%1 %2\u00a0: du")
        .arg(rank, division == Division::Trimestres ? QStringLiteral("trimestre")
                                                    : QStringLiteral("semestre"));
}

} // namespace

// Widgets made here without a parent get one when they are added to the dialog's layouts below,
// which then own them.
TermsDialog::TermsDialog(const SchoolCalendar& calendar, int schoolYear, QWidget* parent)
    : QDialog(parent), calendar_(calendar), schoolYear_(schoolYear),
      trimestres_(new QRadioButton(QStringLiteral("Trois trimestres"))),
      semestres_(new QRadioButton(QStringLiteral("Deux semestres"))), problem_(new QLabel),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)) {
    setWindowTitle(QString::fromUtf8("Dates des périodes %1").arg(schoolYearText(schoolYear)));
    trimestres_->setObjectName(QStringLiteral("trimestres"));
    semestres_->setObjectName(QStringLiteral("semestres"));
    (calendar.division == Division::Trimestres ? trimestres_ : semestres_)->setChecked(true);

    auto* column = new QVBoxLayout(this);
    column->addWidget(
        new QLabel(QString::fromUtf8("L'année scolaire %1 de l'école, coupée en\u00a0:")
                       .arg(schoolYearText(schoolYear))));
    auto* divisionRow = new QHBoxLayout;
    divisionRow->addWidget(trimestres_);
    divisionRow->addWidget(semestres_);
    divisionRow->addStretch();
    column->addLayout(divisionRow);
    auto* grid = new QGridLayout;
    // All maxTerms rows, as many as trimestres need, are made once. showTerms hides the rows a
    // division does not use, so switching division only shows or hides rows.
    for (std::size_t i = 0; i < maxTerms; ++i) {
        names_[i] = new QLabel;
        untils_[i] = new QLabel(QStringLiteral("au"));
        from_[i] = new QDateEdit;
        to_[i] = new QDateEdit;
        const auto row = static_cast<int>(i);
        from_[i]->setObjectName(QStringLiteral("from%1").arg(i));
        to_[i]->setObjectName(QStringLiteral("to%1").arg(i));
        grid->addWidget(names_[i], row, 0);
        grid->addWidget(from_[i], row, 1);
        grid->addWidget(untils_[i], row, 2);
        grid->addWidget(to_[i], row, 3);
        for (QDateEdit* edit : {from_[i], to_[i]}) {
            edit->setCalendarPopup(true);
            // Every date change validates again at once, so the OK button follows each edit.
            connect(edit, &QDateEdit::dateChanged, this, &TermsDialog::check);
        }
    }
    column->addLayout(grid);
    auto* calendarDays = new QPushButton(QString::fromUtf8("Dates du calendrier"));
    calendarDays->setObjectName(QStringLiteral("calendarDays"));
    calendarDays->setToolTip(QString::fromUtf8("Septembre à décembre, janvier à mars, avril à "
                                               "juillet\u202f; ou septembre à janvier, février à "
                                               "juillet"));
    auto* reset = new QHBoxLayout;
    reset->addWidget(calendarDays);
    reset->addStretch();
    column->addLayout(reset);
    problem_->setObjectName(QStringLiteral("problem"));
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #c00000"));
    column->addWidget(problem_);
    column->addWidget(buttons_);

    // Only one radio button is watched: the two are sibling auto-exclusive buttons, so picking
    // either toggles trimestres_, and this fires once per switch. It is connected after the
    // initial setChecked, so building the dialog does not run divisionPicked.
    connect(trimestres_, &QRadioButton::toggled, this, &TermsDialog::divisionPicked);
    // Resets the rows to calendarTerms for the division now picked, without touching calendar_ or
    // other years.
    connect(calendarDays, &QPushButton::clicked, this,
            [this] { showTerms(calendarTerms(division(), schoolYear_)); });
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Runs last, once every row exists, since showTerms touches all maxTerms rows and then calls
    // check.
    showTerms(termsOf(calendar_, schoolYear_));
}

Division TermsDialog::division() const {
    return trimestres_->isChecked() ? Division::Trimestres : Division::Semestres;
}

std::vector<DateRange> TermsDialog::shownTerms() const {
    std::vector<DateRange> terms;
    // Reads only the first termCount rows of the checked division. Under semestres it returns two
    // ranges even while the hidden third row still holds dates.
    for (std::size_t i = 0; i < static_cast<std::size_t>(termCount(division())); ++i) {
        terms.push_back({from_[i]->date(), to_[i]->date()});
    }
    return terms;
}

void TermsDialog::showTerms(const std::vector<DateRange>& terms) {
    for (std::size_t i = 0; i < maxTerms; ++i) {
        const bool shown = i < terms.size();
        for (QWidget* widget :
             std::initializer_list<QWidget*>{names_[i], from_[i], untils_[i], to_[i]}) {
            widget->setVisible(shown);
        }
        if (shown) {
            names_[i]->setText(termName(division(), i));
            // Blocking both edits keeps dateChanged from calling check while a row is half set and
            // its two dates may briefly disagree. check runs once at the end instead.
            const QSignalBlocker quietFrom(from_[i]);
            const QSignalBlocker quietTo(to_[i]);
            from_[i]->setDate(terms[i].from);
            to_[i]->setDate(terms[i].to);
        }
    }
    check();
}

// The other division's days as the class has them, else the calendar's.
void TermsDialog::divisionPicked() {
    SchoolCalendar cut = calendar_;
    // With the same division, the calendar's stored days for this year are shown. Otherwise
    // termsOf gets a calendar of the picked division with no stored days.
    if (cut.division != division()) {
        cut = SchoolCalendar{division(), {}};
    }
    showTerms(termsOf(cut, schoolYear_));
}

void TermsDialog::check() {
    // termsProblem gives an empty string when the days pass. Any other text is shown in red and
    // keeps the OK button disabled.
    const QString problem = termsProblem(division(), schoolYear_, shownTerms());
    problem_->setText(problem);
    problem_->setVisible(!problem.isEmpty());
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(problem.isEmpty());
}

SchoolCalendar TermsDialog::calendar() const {
    SchoolCalendar chosen = calendar_;
    chosen.division = division();
    // Days of the other division, kept for other years, would no longer be read.
    std::erase_if(chosen.terms, [&](const auto& year) {
        // After picking semestres, for example, a year stored with three ranges is dropped while
        // years with two ranges stay.
        return static_cast<int>(year.second.size()) != termCount(chosen.division);
    });
    const std::vector<DateRange> terms = shownTerms();
    // When the rows match calendarTerms, this year's entry is removed. Otherwise the shown rows
    // replace whatever was stored for this year.
    if (terms == calendarTerms(chosen.division, schoolYear_)) {
        chosen.terms.erase(schoolYear_);
    } else {
        chosen.terms[schoolYear_] = terms;
    }
    return chosen;
}

} // namespace bilan
