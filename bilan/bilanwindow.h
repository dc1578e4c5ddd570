#pragma once

#include "chartpoints.h"
#include "exportformat.h"
#include "sourceset.h"
#include "summary.h"

#include <QMainWindow>

class QChartView;
class QLabel;
class QPushButton;
class QTableView;

namespace bilan {

class EmptyLastSort;
struct ExportKind;
class FilterBar;
class OverviewModel;
class TallyModel;

// The teacher's view, read-only: filters, the class overview when several pupils are open,
// the two charts and the table of tallies of the pupils chosen in the overview (all of them
// when none is).
class BilanWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit BilanWindow(QWidget* parent = nullptr);

    void open(const QStringList& paths);
    // The file the drill writes, or a sentence saying where it will once it is missing.
    void openDefault();

    QChartView* progressView() const { return progressView_; }
    QChartView* percentView() const { return percentView_; }
    TallyModel* model() const { return model_; }
    QTableView* overviewTable() const { return overviewTable_; }
    // Chooses pupil `pupil`'s row alone in the overview.
    void selectPupil(int pupil);

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void buildMenu();
    void buildOverview();
    void refresh();
    void showOverview(bool samePupils);
    void showDetail(); // of the pupils chosen
    std::vector<int> chosenPupils() const;
    void showUnread();
    void exportAs(ExportFormat format);
    QString suggestedName(const DocumentName& name) const;
    QString defaultPath() const;

    SourceSet sources_;
    ChosenTotals totals_; // of the rows shown
    PupilDays pupilDays_; // of the rows shown
    FilterBar* filters_;
    QLabel* notice_;
    QPushButton* unread_;
    QPushButton* dateForms_;
    QChartView* progressView_;
    QChartView* percentView_;
    QTableView* table_;
    TallyModel* model_;
    OverviewModel* overview_;
    EmptyLastSort* overviewOrder_;
    QTableView* overviewTable_;
    QStringList pupilNames_;
    std::vector<int> pupilOfSource_;
};

} // namespace bilan
