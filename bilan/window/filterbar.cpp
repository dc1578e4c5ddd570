// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "filterbar.h"

#include "flowlayout.h"
#include "periods.h"
#include "tables.h"
#include "tallytext.h"
#include "termsdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include <algorithm>
#include <tuple>

namespace bilan {

namespace {

// Widgets that wrap onto the next row together, such as a label and its box.
QLayout* group(std::initializer_list<QWidget*> widgets) {
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets) {
        layout->addWidget(widget);
    }
    return layout;
}

QString labelOf(const PeriodRow& row) {
    return QString::fromUtf8(row.label.data(), static_cast<qsizetype>(row.label.size()));
}

int rowIndexOf(PeriodPreset preset) {
    return static_cast<int>(
        std::find_if(periodRows.begin(), periodRows.end(),
                     [preset](const PeriodRow& row) { return row.preset == preset; }) -
        periodRows.begin());
}

} // namespace

FilterBar::FilterBar(QWidget* parent)
    : QWidget(parent), pupil_(new QComboBox), cle_(new QComboBox), niveau_(new QComboBox),
      fromOn_(new QCheckBox(QStringLiteral("Du"))), from_(new QDateEdit),
      toOn_(new QCheckBox(QStringLiteral("au"))), to_(new QDateEdit), year_(new QComboBox),
      period_(new QComboBox), terms_(new QToolButton) {
    pupil_->addItem(QString::fromUtf8("Tous les élèves"), -1);
    cle_->addItem(QString::fromUtf8("Toutes les clés"), -1);
    for (const drill::Cle& c : drill::cles) {
        cle_->addItem(clefName(c.cle), c.cle);
    }
    niveau_->addItem(QStringLiteral("Tous les niveaux"), -1);
    for (const drill::Niveau& n : drill::niveaux) {
        niveau_->addItem(levelName(n.niveau), n.niveau);
    }
    fillPresets();
    fillYears(schoolYearsBetween({}, {}, QDate::currentDate()));
    period_->setObjectName(QStringLiteral("period"));
    year_->setObjectName(QStringLiteral("schoolYear"));
    year_->setToolTip(QString::fromUtf8("L'année scolaire des trimestres, des semestres et de "
                                        "«\u202fAnnée scolaire\u202f»"));
    terms_->setObjectName(QStringLiteral("terms"));
    terms_->setText(QString::fromUtf8("Dates…"));
    terms_->setToolTip(QString::fromUtf8("Les dates des trimestres ou des semestres de l'école"));
    for (QDateEdit* edit : {from_, to_}) {
        // Any date a file can hold, from the first the field takes, rather than from 1752.
        edit->setMinimumDate(QDate(100, 1, 1));
        edit->setCalendarPopup(true);
        edit->setEnabled(false);
        edit->setDate(QDate::currentDate());
    }
    pupil_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // A long name is cut short in the box, not the window made wider for it.
    pupil_->setMaximumWidth(fontMetrics().averageCharWidth() * 40);
    pupil_->setObjectName(QStringLiteral("pupil"));
    cle_->setObjectName(QStringLiteral("cle"));
    niveau_->setObjectName(QStringLiteral("niveau"));

    auto* rows = new FlowLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addLayout(group({new QLabel(QString::fromUtf8("Élève\u00a0:")), pupil_}));
    rows->addLayout(group({new QLabel(QString::fromUtf8("Clé\u00a0:")), cle_}));
    rows->addLayout(group({new QLabel(QStringLiteral("Niveau\u00a0:")), niveau_}));
    rows->addLayout(group({new QLabel(QString::fromUtf8("Année\u00a0:")), year_}));
    rows->addLayout(group({new QLabel(QString::fromUtf8("Période\u00a0:")), period_, terms_}));
    rows->addLayout(group({fromOn_, from_, toOn_, to_}));

    for (QComboBox* box : {pupil_, cle_, niveau_}) {
        connect(box, &QComboBox::currentIndexChanged, this, &FilterBar::changed);
    }
    connect(fromOn_, &QCheckBox::toggled, from_, &QWidget::setEnabled);
    connect(toOn_, &QCheckBox::toggled, to_, &QWidget::setEnabled);
    for (QCheckBox* box : {fromOn_, toOn_}) {
        connect(box, &QCheckBox::toggled, this, &FilterBar::edited);
    }
    for (QDateEdit* edit : {from_, to_}) {
        connect(edit, &QDateEdit::dateChanged, this, [this, edit] {
            if (edit->isEnabled()) {
                edited();
            }
        });
    }
    connect(period_, &QComboBox::currentIndexChanged, this, &FilterBar::applyPreset);
    connect(year_, &QComboBox::currentIndexChanged, this, &FilterBar::yearPicked);
    connect(terms_, &QToolButton::clicked, this, &FilterBar::editTerms);
}

// The presets of the school's division, then those of any school.
void FilterBar::fillPresets() {
    const std::optional<PeriodPreset> kept = preset();
    const QSignalBlocker quiet(period_);
    period_->clear();
    period_->addItem(QString::fromUtf8("Période choisie"), -1);
    for (const PeriodRow& row : periodRows) {
        if (!row.division || *row.division == calendar_.division) {
            period_->addItem(labelOf(row), rowIndexOf(row.preset));
        }
    }
    period_->setCurrentIndex(kept ? std::max(0, period_->findData(rowIndexOf(*kept))) : 0);
}

void FilterBar::fillYears(const std::vector<int>& years) {
    const QSignalBlocker quiet(year_);
    years_ = years;
    const int kept = year_->currentData().toInt();
    year_->clear();
    for (const int year : years) {
        year_->addItem(schoolYearText(year), year);
    }
    // The year chosen while the tallies still cover it, else the latest.
    const int at = year_->findData(kept);
    year_->setCurrentIndex(at >= 0 ? at : year_->count() - 1);
}

int FilterBar::schoolYear() const {
    return year_->currentData().toInt();
}

DateRange FilterBar::presetDays(PeriodPreset preset) const {
    return periodRange(preset, schoolYear(), QDate::currentDate(), calendar_);
}

void FilterBar::showDays(QDate from, QDate to) {
    applyingPreset_ = true;
    fromOn_->setChecked(from.isValid());
    toOn_->setChecked(to.isValid());
    if (from.isValid()) {
        from_->setDate(from);
    }
    if (to.isValid()) {
        to_->setDate(to);
    }
    applyingPreset_ = false;
}

void FilterBar::applyPreset() {
    const std::optional<PeriodPreset> chosen = preset();
    if (chosen) {
        const DateRange range = presetDays(*chosen);
        showDays(range.from, range.to);
    } else {
        // Back to the teacher's own days: none yet, rather than the preset's left ticked.
        showDays({}, {});
    }
    emit changed();
}

void FilterBar::yearPicked() {
    const std::optional<PeriodPreset> chosen = preset();
    if (chosen && followsSchoolYear(*chosen)) {
        applyPreset();
    } else {
        // A school year chosen is a wish to see it: the whole year.
        period_->setCurrentIndex(period_->findData(rowIndexOf(PeriodPreset::AnneeScolaire)));
    }
}

void FilterBar::edited() {
    if (applyingPreset_) {
        return;
    }
    const QSignalBlocker quiet(period_);
    period_->setCurrentIndex(0);
    emit changed();
}

TallyFilter FilterBar::filter() const {
    TallyFilter f;
    f.pupil = pupil_->currentData().toInt();
    f.cle = cle_->currentData().toInt();
    f.niveau = niveau_->currentData().toInt();
    // The field cannot show the first centuries: at its first date, nothing is left out.
    f.from = fromOn_->isChecked() && from_->date() > from_->minimumDate() ? from_->date() : QDate();
    f.to = toOn_->isChecked() ? to_->date() : QDate();
    f.period = preset();
    return f;
}

void FilterBar::setPupils(const QStringList& names) {
    const QSignalBlocker quiet(pupil_);
    const QString chosen = pupil_->currentData().toInt() >= 0 ? pupil_->currentText() : QString();
    while (pupil_->count() > 1) {
        pupil_->removeItem(1);
    }
    for (int i = 0; i < names.size(); ++i) {
        pupil_->addItem(names[i], i);
    }
    // A pupil closed or renamed leaves every pupil shown.
    pupil_->setCurrentIndex(chosen.isEmpty() ? 0 : names.indexOf(chosen) + 1);
}

std::optional<PeriodPreset> FilterBar::preset() const {
    const QVariant row = period_->currentData();
    if (!row.isValid() || row.toInt() < 0) {
        return std::nullopt; // « Période choisie », or none while the presets are filled
    }
    return periodRows.at(static_cast<std::size_t>(row.toInt())).preset;
}

void FilterBar::choose(const TallyFilter& filter) {
    {
        const QSignalBlocker quietCle(cle_);
        const QSignalBlocker quietNiveau(niveau_);
        cle_->setCurrentIndex(std::max(0, cle_->findData(filter.cle)));
        niveau_->setCurrentIndex(std::max(0, niveau_->findData(filter.niveau)));
    }
    choosePeriod(filter.period, filter.from, filter.to);
}

void FilterBar::choosePeriod(std::optional<PeriodPreset> preset, QDate from, QDate to) {
    if (preset) {
        // Its days as they fall now, in the school year kept, not as they fell when saved.
        // Without days saved, in the school year shown.
        const SeenPeriod seen =
            seenPeriod(*preset, from.isValid() ? from : calendarYear(schoolYear()).from, years_,
                       QDate::currentDate(), calendar_);
        const QSignalBlocker quietYear(year_);
        year_->setCurrentIndex(year_->findData(seen.schoolYear));
        from = seen.days.from;
        to = seen.days.to;
    }
    {
        // A term of another division than the school's shows as its days alone.
        const QSignalBlocker quietPeriod(period_);
        period_->setCurrentIndex(preset ? std::max(0, period_->findData(rowIndexOf(*preset))) : 0);
        const QSignalBlocker quietFrom(fromOn_);
        const QSignalBlocker quietTo(toOn_);
        for (const auto& [on, edit, day] : {std::tuple{fromOn_, from_, from}, {toOn_, to_, to}}) {
            on->setChecked(day.isValid());
            edit->setEnabled(day.isValid());
            if (day.isValid()) {
                const QSignalBlocker quietEdit(edit);
                edit->setDate(day);
            }
        }
    }
    emit changed();
}

void FilterBar::setSpan(QDate first, QDate last) {
    if (!fromOn_->isChecked() && first.isValid()) {
        from_->setDate(first);
    }
    if (!toOn_->isChecked() && last.isValid()) {
        to_->setDate(last);
    }
    const std::vector<int> years = schoolYearsBetween(first, last, QDate::currentDate());
    if (years == years_) {
        return;
    }
    const int before = schoolYear();
    fillYears(years);
    const std::optional<PeriodPreset> chosen = preset();
    if (schoolYear() != before && chosen && followsSchoolYear(*chosen)) {
        // Called while the view is drawn: it is drawn again once done.
        const DateRange range = presetDays(*chosen);
        showDays(range.from, range.to);
        QMetaObject::invokeMethod(this, &FilterBar::changed, Qt::QueuedConnection);
    }
}

void FilterBar::setCalendar(const SchoolCalendar& calendar) {
    const bool hadPreset = preset().has_value();
    calendar_ = calendar;
    fillPresets();
    if (preset()) {
        const DateRange range = presetDays(*preset());
        showDays(range.from, range.to);
    } else if (hadPreset) {
        // A term the new division has not: the teacher's own days, none yet, as when they pick
        // « Période choisie ».
        showDays({}, {});
    }
}

void FilterBar::editTerms() {
    TermsDialog dialog(calendar_, schoolYear(), this);
    if (dialog.exec() != QDialog::Accepted || dialog.calendar() == calendar_) {
        return;
    }
    setCalendar(dialog.calendar());
    emit calendarChanged();
    emit changed();
}

} // namespace bilan
