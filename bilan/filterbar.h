#pragma once

#include "tallyfilter.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;

namespace bilan {

// The filters by source, clef, level and period (its own days or a preset), in a row that wraps
// when the window is narrow.
class FilterBar : public QWidget {
    Q_OBJECT
  public:
    explicit FilterBar(QWidget* parent = nullptr);

    TallyFilter filter() const;
    void setSources(const QStringList& labels); // keeps the source chosen
    void setSpan(QDate first, QDate last);      // offered by the period's boxes while unticked

  signals:
    void changed();

  private:
    void applyPreset();
    void edited(); // by hand: the period becomes the teacher's own

    QComboBox* source_;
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
