/*
 * Builds the filter row: boxes for pupil, clef and level, and two dates, each switched on by its
 * own check box. Each box item carries its criterion as data, with -1 for "all", and filter()
 * reads that data straight into a TallyFilter. Any change made by the user emits changed().
 * setPupils() and choose() set the widgets with signals blocked: setPupils() stays silent, while
 * choose() emits changed() once at its end. setSpan() moves only unticked date fields, so a date
 * the user ticked is never replaced.
 */
#include "filterbar.h"

#include "flowlayout.h"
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
    // Zero margins make a group sit in the flow like a single item; the layout has no parent until
    // addLayout() takes it.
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
      toOn_(new QCheckBox(QStringLiteral("au"))), to_(new QDateEdit) {
    // The data -1 matches the open criterion of TallyFilter; the pupils added later carry their
    // index.
    pupil_->addItem(QString::fromUtf8("Tous les élèves"), -1);
    cle_->addItem(QString::fromUtf8("Toutes les clés"), -1);
    for (const drill::Cle& c : drill::cles) {
        cle_->addItem(clefName(c.cle), c.cle);
    }
    niveau_->addItem(QStringLiteral("Tous les niveaux"), -1);
    for (const drill::Niveau& n : drill::niveaux) {
        niveau_->addItem(levelName(n.niveau), n.niveau);
    }
    for (QDateEdit* edit : {from_, to_}) {
        // Any date a file can hold, from the first the field takes, rather than from 1752.
        edit->setMinimumDate(QDate(100, 1, 1));
        edit->setCalendarPopup(true);
        // The field stays disabled until its box is ticked, showing today's date meanwhile.
        edit->setEnabled(false);
        edit->setDate(QDate::currentDate());
    }
    pupil_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // A long name is cut short in the box, not the window made wider for it.
    pupil_->setMaximumWidth(fontMetrics().averageCharWidth() * 40);
    pupil_->setObjectName(QStringLiteral("pupil"));
    cle_->setObjectName(QStringLiteral("cle"));
    niveau_->setObjectName(QStringLiteral("niveau"));

    // Given `this`, the flow layout becomes the bar's own layout.
    auto* rows = new FlowLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addLayout(group({new QLabel(QString::fromUtf8("Élève :")), pupil_}));
    rows->addLayout(group({new QLabel(QString::fromUtf8("Clé :")), cle_}));
    rows->addLayout(group({new QLabel(QStringLiteral("Niveau :")), niveau_}));
    rows->addLayout(group({fromOn_, from_, toOn_, to_}));

    for (QComboBox* box : {pupil_, cle_, niveau_}) {
        connect(box, &QComboBox::currentIndexChanged, this, &FilterBar::changed);
    }
    connect(fromOn_, &QCheckBox::toggled, from_, &QWidget::setEnabled);
    connect(toOn_, &QCheckBox::toggled, to_, &QWidget::setEnabled);
    for (QCheckBox* box : {fromOn_, toOn_}) {
        connect(box, &QCheckBox::toggled, this, &FilterBar::changed);
    }
    for (QDateEdit* edit : {from_, to_}) {
        // A date field emits only while enabled, so dates set on an unticked field, at start-up or
        // by setSpan(), change nothing in the filter.
        connect(edit, &QDateEdit::dateChanged, this, [this, edit] {
            if (edit->isEnabled()) {
                emit changed();
            }
        });
    }
}

TallyFilter FilterBar::filter() const {
    TallyFilter f;
    f.pupil = pupil_->currentData().toInt();
    f.cle = cle_->currentData().toInt();
    f.niveau = niveau_->currentData().toInt();
    // The field cannot show the first centuries: at its first date, nothing is left out.
    f.from = fromOn_->isChecked() && from_->date() > from_->minimumDate() ? from_->date() : QDate();
    // An unticked end gives a null date, leaving the end open.
    f.to = toOn_->isChecked() ? to_->date() : QDate();
    return f;
}

void FilterBar::setPupils(const QStringList& names) {
    // Blocked so that rebuilding the list emits no changed().
    const QSignalBlocker quiet(pupil_);
    // The chosen pupil is remembered by name because indexes shift when the list changes; the name
    // is empty when "all" is chosen.
    const QString chosen = pupil_->currentData().toInt() >= 0 ? pupil_->currentText() : QString();
    // The first item, for every pupil, is kept.
    while (pupil_->count() > 1) {
        pupil_->removeItem(1);
    }
    for (int i = 0; i < names.size(); ++i) {
        pupil_->addItem(names[i], i);
    }
    // A pupil closed or renamed leaves every pupil shown.
    pupil_->setCurrentIndex(chosen.isEmpty() ? 0 : names.indexOf(chosen) + 1);
}

void FilterBar::choose(int cle, int niveau, QDate from, QDate to) {
    {
        // Every widget is blocked so that the several changes below emit a single changed() at the
        // end.
        const QSignalBlocker quietCle(cle_);
        const QSignalBlocker quietNiveau(niveau_);
        const QSignalBlocker quietFrom(fromOn_);
        const QSignalBlocker quietTo(toOn_);
        // findData() gives -1 for a value not in the box, and max() turns that into the first
        // item, "all".
        cle_->setCurrentIndex(std::max(0, cle_->findData(cle)));
        niveau_->setCurrentIndex(std::max(0, niveau_->findData(niveau)));
        for (const auto& [on, edit, day] : {std::tuple{fromOn_, from_, from}, {toOn_, to_, to}}) {
            // A null or invalid date unticks its box and disables its field, leaving the old date
            // shown.
            on->setChecked(day.isValid());
            edit->setEnabled(day.isValid());
            if (day.isValid()) {
                // The field was just enabled, so its own signal is blocked too, or its handler
                // would emit changed().
                const QSignalBlocker quietEdit(edit);
                edit->setDate(day);
            }
        }
    }
    emit changed();
}

void FilterBar::setSpan(QDate first, QDate last) {
    // Only unticked fields follow the span, which makes their shown dates the starting point when
    // ticked. Their edits are disabled, so no changed() follows, and an invalid bound leaves the
    // field as it is.
    if (!fromOn_->isChecked() && first.isValid()) {
        from_->setDate(first);
    }
    if (!toOn_->isChecked() && last.isValid()) {
        to_->setDate(last);
    }
}

} // namespace bilan
