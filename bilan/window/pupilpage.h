// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bulletinbatch.h"
#include "snapshot.h"
#include "tallyfilter.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QSplitter;
class QTableView;

namespace bilan {

class CalendarView;
class ChartPair;
class TallyModel;

// One pupil's page: what their bulletin will say, their practice calendar, their progress and
// their sessions, over the window's filters. The pupil is kept by name as the files change.
class PupilPage : public QWidget {
    Q_OBJECT
  public:
    explicit PupilPage(QWidget* parent = nullptr);

    // What the page draws from; drawn at once when it shows, else the next time it does.
    void present(std::shared_ptr<const Snapshot> snapshot, const TallyFilter& filter,
                 const BulletinContext& context);
    void choose(const QString& pupil); // another pupil among those open; none if not open
    // The pupil shown renamed `from` → `to`: the page stays with them under their new name.
    void followRename(const QString& from, const QString& to);
    QString pupil() const; // empty when no pupil is open

    QLabel* words() const { return words_; }
    CalendarView* calendar() const { return calendar_; }
    ChartPair* charts() const { return charts_; }
    QTableView* sessions() const { return sessions_; }
    const TallyModel* model() const { return model_; }
    QSplitter* split() const { return split_; }
    QSplitter* detailSplit() const { return detailSplit_; }

  signals:
    void renameRequested(const QString& pupil, const QString& name);
    void bulletinRequested(const QString& pupil);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void draw();
    void drawCalendar(const TallyFilter& filter);

    std::shared_ptr<const Snapshot> snapshot_ = std::make_shared<const Snapshot>();
    TallyFilter filter_;
    BulletinContext context_;
    QStringList listed_; // the pupils in the list to choose from
    QString renamedTo_;  // the shown pupil's new name, until the files give it
    bool drawn_ = true;
    QComboBox* pupils_;
    QPushButton* bulletin_;
    QLabel* words_;
    CalendarView* calendar_;
    ChartPair* charts_;
    TallyModel* model_;
    QTableView* sessions_;
    QSplitter* split_;
    QSplitter* detailSplit_;
};

} // namespace bilan
