#pragma once

#include "exportformat.h"
#include "sourceset.h"
#include "summary.h"

#include <QMainWindow>

class QChartView;
class QLabel;
class QPushButton;
class QTableView;

namespace bilan {

struct ExportKind;
class FilterBar;
class TallyModel;

// The teacher's view: filters, the two charts and the table of tallies, read-only.
class BilanWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit BilanWindow(QWidget* parent = nullptr);

    void open(const QStringList& paths);
    // The file the drill writes, or a sentence saying where it will once it is missing.
    void openDefault();

    QChartView* averageView() const { return averageView_; }
    QChartView* percentView() const { return percentView_; }
    TallyModel* model() const { return model_; }

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void buildMenu();
    void refresh();
    void showUnread();
    void exportAs(ExportFormat format);
    QString suggestedName(const DocumentName& name) const;
    QString defaultPath() const;

    SourceSet sources_;
    ChosenTotals totals_; // of the rows shown
    FilterBar* filters_;
    QLabel* notice_;
    QPushButton* unread_;
    QLabel* setAside_;
    QPushButton* dateForms_;
    QChartView* averageView_;
    QChartView* percentView_;
    QTableView* table_;
    TallyModel* model_;
};

} // namespace bilan
