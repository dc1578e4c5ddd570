// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "periods.h"
#include "tallyfilter.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;

namespace bilan {

// The filters by pupil, clef, level and period (its own days or a preset), in a row that wraps
// when the window is narrow.
class FilterBar : public QWidget {
    Q_OBJECT
  public:
    explicit FilterBar(QWidget* parent = nullptr);

    TallyFilter filter() const;
    void setPupils(const QStringList& names); // keeps the pupil chosen, by name
    void setSpan(QDate first, QDate last);    // offered by the period's boxes while unticked
    // Chooses the clef, level and days of `filter` (-1 or null: open), or those of its preset
    // seen from today, as a saved class gives them; its pupils are left as they are.
    void choose(const TallyFilter& filter);
    std::optional<PeriodPreset> preset() const; // none for days of the teacher's own

  signals:
    void changed();

  private:
    void applyPreset();
    void edited(); // by hand: the period becomes the teacher's own

    QComboBox* pupil_;
    QComboBox* cle_;
    QComboBox* niveau_;
    QCheckBox* fromOn_;
    QDateEdit* from_;
    QCheckBox* toOn_;
    QDateEdit* to_;
    QComboBox* period_;
    bool applyingPreset_ = false;
};

} // namespace bilan
