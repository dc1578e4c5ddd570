// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "filterbar.h"

#include "flowlayout.h"
#include "periods.h"
#include "tables.h"
#include "tallytext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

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

} // namespace

FilterBar::FilterBar(QWidget* parent)
    : QWidget(parent), pupil_(new QComboBox), cle_(new QComboBox), niveau_(new QComboBox),
      fromOn_(new QCheckBox(QStringLiteral("Du"))), from_(new QDateEdit),
      toOn_(new QCheckBox(QStringLiteral("au"))), to_(new QDateEdit), period_(new QComboBox) {
    pupil_->addItem(QString::fromUtf8("Tous les élèves"), -1);
    cle_->addItem(QString::fromUtf8("Toutes les clés"), -1);
    for (const drill::Cle& c : drill::cles) {
        cle_->addItem(clefName(c.cle), c.cle);
    }
    niveau_->addItem(QStringLiteral("Tous les niveaux"), -1);
    for (const drill::Niveau& n : drill::niveaux) {
        niveau_->addItem(levelName(n.niveau), n.niveau);
    }
    period_->addItem(QString::fromUtf8("Période choisie"), -1);
    for (std::size_t i = 0; i < periodRows.size(); ++i) {
        const std::string_view label = periodRows[i].label;
        period_->addItem(QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())),
                         static_cast<int>(i));
    }
    period_->setObjectName(QStringLiteral("period"));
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
    rows->addLayout(group({new QLabel(QString::fromUtf8("Période\u00a0:")), period_}));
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
}

void FilterBar::applyPreset() {
    const int row = period_->currentData().toInt();
    if (row < 0) {
        return;
    }
    const DateRange range =
        periodRange(periodRows[static_cast<std::size_t>(row)].preset, QDate::currentDate());
    applyingPreset_ = true;
    fromOn_->setChecked(true);
    toOn_->setChecked(true);
    from_->setDate(range.from);
    to_->setDate(range.to);
    applyingPreset_ = false;
    emit changed();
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
    const int row = period_->currentData().toInt();
    return row < 0 ? std::nullopt : std::optional(periodRows[static_cast<std::size_t>(row)].preset);
}

void FilterBar::choose(const TallyFilter& filter) {
    const std::optional<PeriodPreset> preset = filter.period;
    QDate from = filter.from;
    QDate to = filter.to;
    if (preset) {
        // Its days as they fall today, not as they fell when the class was saved.
        const DateRange range = periodRange(*preset, QDate::currentDate());
        from = range.from;
        to = range.to;
    }
    {
        const QSignalBlocker quietPeriod(period_);
        const auto row = std::find_if(periodRows.begin(), periodRows.end(),
                                      [&](const PeriodRow& r) { return r.preset == preset; });
        period_->setCurrentIndex(
            row == periodRows.end()
                ? 0
                : std::max(0, period_->findData(static_cast<int>(row - periodRows.begin()))));
        const QSignalBlocker quietCle(cle_);
        const QSignalBlocker quietNiveau(niveau_);
        const QSignalBlocker quietFrom(fromOn_);
        const QSignalBlocker quietTo(toOn_);
        cle_->setCurrentIndex(std::max(0, cle_->findData(filter.cle)));
        niveau_->setCurrentIndex(std::max(0, niveau_->findData(filter.niveau)));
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
}

} // namespace bilan
