// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classaims.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QSpinBox;

namespace bilan {

// « Seuils et objectif de la classe »: the % right from which each level of the school report
// starts, and the weekly aim. OK stays off while the thresholds do not rise.
class AimsDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AimsDialog(const ClassAims& aims, QWidget* parent = nullptr);

    ClassAims aims() const; // as set now

  private:
    void check();

    QSpinBox* fragile_;
    QSpinBox* satisfaisante_;
    QSpinBox* tresBonne_;
    QCheckBox* goal_;
    QSpinBox* seances_;
    QComboBox* cle_;
    QComboBox* niveau_;
    QSpinBox* pourcent_;
    QLabel* problem_;
    QDialogButtonBox* buttons_;
};

} // namespace bilan
