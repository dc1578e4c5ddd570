// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "aimsdialog.h"

#include "tables.h"
#include "tallytext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace bilan {

namespace {

// A spin box from lowest to 100, with a no-break space before the percent sign.
QSpinBox* percentBox(int value, int lowest) {
    auto* box = new QSpinBox;
    box->setRange(lowest, 100);
    box->setSuffix(QStringLiteral("\u00a0%"));
    box->setValue(value);
    return box;
}

} // namespace

// Thresholds start at 1. The goal's percentage may go down to 0, its minimum, which the box shows
// as « sans condition ».
AimsDialog::AimsDialog(const ClassAims& aims, QWidget* parent)
    : QDialog(parent), fragile_(percentBox(aims.seuils.fragile, 1)),
      satisfaisante_(percentBox(aims.seuils.satisfaisante, 1)),
      tresBonne_(percentBox(aims.seuils.tresBonne, 1)),
      goal_(new QCheckBox(QStringLiteral("Fixer un objectif chaque semaine"))),
      seances_(new QSpinBox), cle_(new QComboBox), niveau_(new QComboBox),
      pourcent_(percentBox(aims.objectif.pourcent, 0)), problem_(new QLabel),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)) {
    setWindowTitle(QStringLiteral("Seuils et objectif de la classe"));
    auto* layout = new QVBoxLayout(this);

    auto* levels = new QGroupBox(QStringLiteral("Niveaux du livret scolaire, selon les notes "
                                                "justes sur la période"));
    auto* levelForm = new QFormLayout(levels);
    levelForm->addRow(QStringLiteral("Maîtrise fragile dès"), fragile_);
    levelForm->addRow(QStringLiteral("Maîtrise satisfaisante dès"), satisfaisante_);
    levelForm->addRow(QStringLiteral("Très bonne maîtrise dès"), tresBonne_);
    layout->addWidget(levels);

    auto* goal = new QGroupBox(QStringLiteral("Objectif de la semaine"));
    auto* goalForm = new QFormLayout(goal);
    goalForm->addRow(goal_);
    seances_->setRange(1, 7);
    // Without a goal set, two sessions a week are offered.
    seances_->setValue(aims.objectif.set() ? aims.objectif.seances : 2);
    goalForm->addRow(QStringLiteral("Séances par semaine"), seances_);
    // « toutes » here and « tous » below carry -1 as their data, which aims() reads back like any
    // other item.
    cle_->addItem(QStringLiteral("toutes"), -1);
    for (const drill::Cle& row : drill::cles) {
        cle_->addItem(clefName(row.cle), row.cle);
    }
    cle_->setCurrentIndex(cle_->findData(aims.objectif.cle));
    goalForm->addRow(QStringLiteral("Dans la clé"), cle_);
    niveau_->addItem(QStringLiteral("tous"), -1);
    for (const drill::Niveau& row : drill::niveaux) {
        // Every level but the hardest reads « ou plus difficile ». The hardest is found by
        // comparing the row's address with the table's last.
        const bool hardest = &row == &drill::niveaux.back();
        niveau_->addItem(levelName(row.niveau) +
                             (hardest ? QString() : QStringLiteral(" ou plus difficile")),
                         row.niveau);
    }
    // A level not in the list falls back to the first item, « tous ».
    niveau_->setCurrentIndex(std::max(0, niveau_->findData(aims.objectif.niveau)));
    goalForm->addRow(QStringLiteral("Au niveau"), niveau_);
    pourcent_->setSpecialValueText(QStringLiteral("sans condition"));
    goalForm->addRow(QStringLiteral("Notes justes de la semaine, au moins"), pourcent_);
    goal_->setChecked(aims.objectif.set());
    // The four goal fields follow the check box: enabled now as it stands, and again on each
    // toggle.
    for (QWidget* part : std::initializer_list<QWidget*>{seances_, cle_, niveau_, pourcent_}) {
        part->setEnabled(goal_->isChecked());
        connect(goal_, &QCheckBox::toggled, part, &QWidget::setEnabled);
    }
    layout->addWidget(goal);

    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #c00000"));
    layout->addWidget(problem_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons_);
    // Only the thresholds are validated, so only their changes rerun check.
    for (QSpinBox* box : {fragile_, satisfaisante_, tresBonne_}) {
        connect(box, &QSpinBox::valueChanged, this, &AimsDialog::check);
    }
    // Run once, so the OK button and the message match the thresholds given.
    check();
}

ClassAims AimsDialog::aims() const {
    // With the box unchecked, objectif stays value-initialized.
    ClassAims aims{{fragile_->value(), satisfaisante_->value(), tresBonne_->value()}, {}};
    if (goal_->isChecked()) {
        aims.objectif = {seances_->value(), cle_->currentData().toInt(),
                         niveau_->currentData().toInt(), pourcent_->value()};
    }
    return aims;
}

void AimsDialog::check() {
    // OK is enabled only while the thresholds pass valid(); otherwise the red message shows.
    const bool rising = aims().seuils.valid();
    problem_->setText(
        rising ? QString() : QStringLiteral("Chaque seuil doit être plus haut que le précédent."));
    problem_->setVisible(!rising);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(rising);
}

} // namespace bilan
