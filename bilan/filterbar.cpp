#include "filterbar.h"

#include "tables.h"
#include "tallytext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

namespace bilan {

FilterBar::FilterBar(QWidget* parent)
    : QWidget(parent), source_(new QComboBox), cle_(new QComboBox), niveau_(new QComboBox),
      fromOn_(new QCheckBox(QStringLiteral("Du"))), from_(new QDateEdit),
      toOn_(new QCheckBox(QStringLiteral("au"))), to_(new QDateEdit) {
    source_->addItem(QStringLiteral("Toutes les sources"), -1);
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
        edit->setEnabled(false);
        edit->setDate(QDate::currentDate());
    }
    source_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    source_->setObjectName(QStringLiteral("source"));
    cle_->setObjectName(QStringLiteral("cle"));
    niveau_->setObjectName(QStringLiteral("niveau"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Source :")));
    row->addWidget(source_);
    row->addWidget(new QLabel(QString::fromUtf8("Clé :")));
    row->addWidget(cle_);
    row->addWidget(new QLabel(QStringLiteral("Niveau :")));
    row->addWidget(niveau_);
    row->addSpacing(12);
    row->addWidget(fromOn_);
    row->addWidget(from_);
    row->addWidget(toOn_);
    row->addWidget(to_);
    row->addStretch();

    for (QComboBox* box : {source_, cle_, niveau_}) {
        connect(box, &QComboBox::currentIndexChanged, this, &FilterBar::changed);
    }
    connect(fromOn_, &QCheckBox::toggled, from_, &QWidget::setEnabled);
    connect(toOn_, &QCheckBox::toggled, to_, &QWidget::setEnabled);
    for (QCheckBox* box : {fromOn_, toOn_}) {
        connect(box, &QCheckBox::toggled, this, &FilterBar::changed);
    }
    for (QDateEdit* edit : {from_, to_}) {
        connect(edit, &QDateEdit::dateChanged, this, [this, edit] {
            if (edit->isEnabled()) {
                emit changed();
            }
        });
    }
}

TallyFilter FilterBar::filter() const {
    TallyFilter f;
    f.source = source_->currentData().toInt();
    f.cle = cle_->currentData().toInt();
    f.niveau = niveau_->currentData().toInt();
    // The field cannot show the first centuries: at its first date, nothing is left out.
    f.from = fromOn_->isChecked() && from_->date() > from_->minimumDate() ? from_->date() : QDate();
    f.to = toOn_->isChecked() ? to_->date() : QDate();
    return f;
}

void FilterBar::setSources(const QStringList& labels) {
    const QSignalBlocker quiet(source_);
    const int chosen = source_->currentIndex();
    while (source_->count() > 1) {
        source_->removeItem(1);
    }
    for (int i = 0; i < labels.size(); ++i) {
        source_->addItem(labels[i], i);
    }
    source_->setCurrentIndex(chosen < source_->count() ? chosen : 0);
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
