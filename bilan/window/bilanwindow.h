// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classaims.h"
#include "exportformat.h"
#include "overview.h"
#include "periods.h"
#include "sourceset.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QChartView;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTableView;
class QTabWidget;

namespace bilan {

struct BulletinBatch;
struct Classe;
struct BulletinContext;
class ChartPair;
class ClassDocument;
struct ClassReport;
struct CellTable;
class EmptyLastSort;
struct ExportKind;
class FilterBar;
class OverviewModel;
struct PrintChoice;
class PupilPage;
class TallyModel;

// The teacher's view: filters over three pages. « Classe »: the class overview when several
// pupils are open, and the two charts of the pupils chosen in it (all of them when none is);
// « Élève »: one pupil's page; « Séances »: the table of the tallies the charts draw. The files
// never change; the class open is a document, its names and closings undone. The window
// remembers its size and the sizes of its parts between launches.
class BilanWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit BilanWindow(QWidget* parent = nullptr);

    // Results files, class folders and class files, into the class open, a class's filters
    // chosen with it; a class file read becomes the class's file when it had none.
    void open(const QStringList& paths);
    // Leaves the class open, once its changes are saved or the teacher lets them go, for the
    // class of `paths` (none: a new class). False when the teacher kept the class open.
    bool replaceClass(const QStringList& paths);
    // The file the drill writes, or a sentence saying where it will once it is missing.
    void openDefault();
    // The class the teacher last had open, else openDefault().
    void openAtLaunch();
    // Saves what is open, and the filters, as a class in `path`, which the class's file becomes;
    // a French sentence on failure, the class then still marked as changed.
    QString saveClassAs(const QString& path);
    ClassDocument* document() const { return document_; }
    // The period of the command line: `preset`, or the days `from` to `to` (null: open).
    void choosePeriod(std::optional<PeriodPreset> preset, QDate from, QDate to);

    QChartView* progressView() const;
    QChartView* percentView() const;
    TallyModel* model() const { return model_; }
    QTableView* overviewTable() const { return overviewTable_; }
    QTabWidget* pages() const { return pages_; }
    PupilPage* pupilPage() const { return pupilPage_; }
    // Chooses pupil `pupil`'s row alone in the overview, if the pupil is still there.
    void selectPupil(const QString& pupil);
    // Turns to pupil `pupil`'s page.
    void showPupilPage(const QString& pupil);

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenu();
    void buildOverview();
    void buildPages();
    // The size of the window and of its parts, as the teacher last left them.
    void restoreLayout();
    void saveLayout() const;
    QList<QSplitter*> splitters() const;
    void buildClassMenu(QMenu* file);
    void buildEditMenu();
    void openChosen(const QStringList& paths); // from « Ouvrir… »
    // False when the teacher cancels, or the class could not be saved.
    bool keepChanges();
    bool saveClass();
    bool saveClassAsked();
    QString classDialogFolder() const;
    void resetSources();
    void showTitle();
    // The teacher's changes, through the undo stack.
    void renamePupil(const QString& pupil, const QString& name);
    void closePupil(const QString& pupil);
    void closeFile(const QString& path);
    void pickDateForms();
    void showOverviewMenu(const QPoint& at);
    // « Seuils et objectif de la classe… »: a change the class saves, as its terms are.
    void editAims();
    // One bulletin per pupil chosen (or every pupil), of the lines shown, in a folder asked for.
    void writeBulletins();
    // The pupils a bulletin is made for: those chosen in the overview or the filter, else all.
    std::vector<int> bulletinPupils() const;
    BulletinContext bulletinContext() const;
    // The report of what is shown, and the bulletins, in a print preview that blocks nothing.
    void printShown();
    std::vector<PrintChoice> printChoices() const;
    // The bulletins of `pupils` over `rows` as one document to print, taken now.
    PrintChoice bulletinsChoice(const Snapshot& snapshot, const std::vector<TallyRef>& rows,
                                const std::vector<int>& pupils) const;
    // One pupil's bulletin in a print preview, from their page.
    void previewBulletin(const QString& pupil);
    // The manual, in a window of its own.
    void showHelp();
    void showBatch(const BulletinBatch& batch, const QString& folder);
    void showTableMenu(const QPoint& at);
    void refresh();
    void showOverview(bool samePupils);
    void showDetail(); // of the pupils chosen
    void showSessionsCaption(const std::vector<int>& chosen);
    void showPupilData(); // what the pupil's page draws from
    std::vector<int> chosenPupils() const;
    void showUnread();
    void showNotices(const QStringList& notices);
    void exportAs(ExportFormat format);
    // The class overview a report of what is shown opens with; none when it is narrowed to
    // some pupils.
    std::shared_ptr<const CellTable> shownOverview() const;
    // One row per pupil open, of the tallies the filters keep, whoever is chosen.
    std::vector<PupilRow> overviewRows(QDate today) const;
    // What a report of what is shown says about itself; `overview` must outlive it.
    ClassReport shownReport(const CellTable* overview) const;
    QString shownClassName() const; // the class file's name, else the class folder's
    QString suggestedName(const DocumentName& name) const;
    QString defaultPath() const;

    ClassDocument* document_;
    ClassAims aims_;                     // the class's thresholds and weekly aim
    std::unique_ptr<SourceSet> sources_; // a new set for each class
    FilterBar* filters_;
    QLabel* notice_;
    QPushButton* messages_; // the whole list, when the notices are too many to show
    QStringList notices_;
    QPushButton* unread_;
    QLabel* setAside_;
    QPushButton* dateForms_;
    ChartPair* charts_;
    QTableView* table_;
    QLabel* sessionsCaption_;
    TallyModel* model_;
    OverviewModel* overview_;
    EmptyLastSort* overviewOrder_;
    QTableView* overviewTable_;
    QSplitter* classSplit_;
    QSplitter* classCharts_;
    PupilPage* pupilPage_;
    QTabWidget* pages_;
    QStringList pupilNames_;
    std::vector<int> listed_; // the pupil of each row of the overview
    std::vector<int> pupilOfSource_;
};

} // namespace bilan
