/*
 * Keeps a set of results sources and shows the selected tallies as two charts and a sortable
 * table, with notices about missing or unreadable files and a button for unrecognised lines. Any
 * change of the filters or of the sources runs refresh. refresh recomputes the filter bar's
 * choices, the selected row indices, both charts and the model. Files enter through the Open menu,
 * drag and drop, open or openDefault. Each of these only adds paths to sources_, whose changed
 * signal then triggers the redraw. The CSV and PDF exports take the rows the model currently
 * holds, so they match what is on screen.
 */
#include "bilanwindow.h"

#include "charts.h"
#include "csvexport.h"
#include "filterbar.h"
#include "pdfreport.h"
#include "reporttext.h"
#include "resultsfile.h"
#include "summary.h"
#include "tallymodel.h"
#include "tallytext.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace bilan {

namespace {

// The new chart is installed before the old one is deleted, so the view never points at a freed
// chart. QChartView::setChart releases the previous chart rather than deleting it, so each refresh
// would otherwise leak one chart.
void replaceChart(QChartView* view, QChart* chart) {
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
}

} // namespace

// Widgets are created unparented in the initialiser list; they get their parents once the layout
// below adopts them. model_ is parented to the window from the start.
BilanWindow::BilanWindow(QWidget* parent)
    : QMainWindow(parent), sources_(QLocale()), filters_(new FilterBar), notice_(new QLabel),
      unread_(new QPushButton), averageView_(new QChartView), percentView_(new QChartView),
      table_(new QTableView), model_(new TallyModel(this)) {
    setWindowTitle(QString::fromUtf8("Bilan des résultats"));
    setAcceptDrops(true);
    buildMenu();

    notice_->setObjectName(QStringLiteral("notice"));
    unread_->setObjectName(QStringLiteral("unread"));
    notice_->setWordWrap(true);
    notice_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notice_->hide();
    unread_->setFlat(true);
    unread_->hide();
    for (QChartView* view : {averageView_, percentView_}) {
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumSize(240, 200);
    }
    table_->setModel(model_);
    table_->setSortingEnabled(true);
    // The table opens sorted by date, oldest first. Header clicks can re-sort it afterwards.
    table_->sortByColumn(TallyModel::Date, Qt::AscendingOrder);
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setWordWrap(false);
    // Room for a date and time in any locale's form, at the desktop's font size.
    table_->setColumnWidth(TallyModel::Date, fontMetrics().horizontalAdvance(
                                                 QStringLiteral("00/00/0000 00:00:00 PM")) +
                                                 fontMetrics().averageCharWidth() * 2);

    // The average chart gets three fifths of the width and the percentage chart two fifths; the
    // vertical splitter below shares the height equally between the charts and the table.
    auto* charts = new QSplitter(Qt::Horizontal);
    charts->addWidget(averageView_);
    charts->addWidget(percentView_);
    charts->setStretchFactor(0, 3);
    charts->setStretchFactor(1, 2);
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(charts);
    split->addWidget(table_);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);

    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    auto* top = new QHBoxLayout;
    top->addWidget(filters_, 1);
    top->addWidget(unread_);
    column->addLayout(top);
    column->addWidget(notice_);
    column->addWidget(split, 1);
    setCentralWidget(central);
    // A small school screen gets the whole of its free area rather than a window past its edge.
    resize(QSize(1100, 760).boundedTo(screen()->availableGeometry().size()));

    // Signals are connected only after every widget exists, because refresh touches all of them.
    connect(filters_, &FilterBar::changed, this, &BilanWindow::refresh);
    connect(&sources_, &SourceSet::changed, this, &BilanWindow::refresh);
    connect(unread_, &QPushButton::clicked, this, &BilanWindow::showUnread);
    // An explicit first refresh fills the charts, table and notices for the still-empty source
    // set, since no signal has fired yet.
    refresh();
}

void BilanWindow::buildMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Fichier"));
    // The dialog starts in the folder of the default results file. Cancelling returns an empty
    // list, which makes open a no-op.
    file->addAction(QString::fromUtf8("&Ouvrir…"), QKeySequence::Open, this, [this] {
        open(QFileDialog::getOpenFileNames(
            this, QStringLiteral("Ouvrir des fichiers de résultats"),
            QFileInfo(defaultPath()).absolutePath(),
            QString::fromUtf8("Fichiers de résultats (*.txt);;Tous les fichiers (*)")));
    });
    file->addAction(QString::fromUtf8("Exporter en &CSV…"), this, &BilanWindow::exportCsv);
    file->addAction(QString::fromUtf8("Exporter en &PDF…"), this, &BilanWindow::exportPdf);
    file->addSeparator();
    file->addAction(QStringLiteral("&Quitter"), QKeySequence::Quit, this, &QWidget::close);
}

QString BilanWindow::defaultPath() const {
    return results::ResultsFile().path();
}

// No redraw happens here; it comes from the source set's changed signal.
void BilanWindow::open(const QStringList& paths) {
    for (const QString& path : paths) {
        sources_.add(path);
    }
}

void BilanWindow::openDefault() {
    open({defaultPath()});
}

void BilanWindow::refresh() {
    filters_->setSources(sources_.labels());
    const std::vector<Tally>& tallies = sources_.tallies();
    // On an empty set the span is left as it was. Otherwise it runs from the earliest to the
    // latest jour; for jours 3, 9 and 5, minmax_element picks 3 and 9.
    if (!tallies.empty()) {
        const auto [first, last] =
            std::minmax_element(tallies.begin(), tallies.end(),
                                [](const Tally& a, const Tally& b) { return a.jour < b.jour; });
        filters_->setSpan(first->date(), last->date());
    }
    // chosen holds indices into tallies, not copies. The charts, the model and the exports all
    // address rows through it.
    const std::vector<int> chosen = filters_->filter().select(tallies);
    replaceChart(averageView_, averageChart(averageSeries(tallies, chosen, maxChartPoints)));
    replaceChart(percentView_, percentChart(totalsByClefAndLevel(tallies, chosen)));
    // The model receives the address of the source set's tally vector together with the indices,
    // the same vector the indices refer to.
    model_->setRows(&tallies, chosen, sources_.labels());

    QStringList notices;
    for (const Source* source : sources_.sources()) {
        const QString where = QDir::toNativeSeparators(source->path());
        // The default file's absence is tested before the generic "missing" case, so that file
        // gets an explanation of when it will appear instead of an error.
        if (!source->exists() && source->path() == QFileInfo(defaultPath()).absoluteFilePath()) {
            notices << QString::fromUtf8("Pas encore de résultats : Lecture de clés les écrira "
                                         "dans %1 à la fin de la première série d'exercices.")
                           .arg(where);
        } else if (!source->exists()) {
            notices << QString::fromUtf8("Le fichier %1 n'existe pas.").arg(where);
        } else if (!source->readable()) {
            notices << QString::fromUtf8("Le fichier %1 ne peut pas être lu.").arg(where);
        }
    }
    // The label is hidden whenever there is nothing to report, so it takes no room.
    notice_->setText(notices.join(u'\n'));
    notice_->setVisible(!notices.isEmpty());
    const int unread = sources_.unreadCount();
    unread_->setText(unreadText(unread));
    unread_->setVisible(unread > 0);
}

// Index i pairs each source with its label. labels().value returns an empty string if a label is
// missing, instead of reading past the end.
void BilanWindow::showUnread() {
    QStringList lines;
    for (std::size_t i = 0; i < sources_.sources().size(); ++i) {
        const Source* source = sources_.sources()[i];
        const QString label = sources_.labels().value(static_cast<qsizetype>(i));
        for (const UnreadLine& line : source->outcome().unread) {
            lines << QStringLiteral("%1, ligne %2 : %3").arg(label).arg(line.ligne).arg(line.texte);
        }
        // unreadCount can exceed the number of stored lines; the remainder is summarised. For
        // example, 12 unread with 10 stored gives "2 autres lignes non reconnues".
        const int unlisted =
            source->outcome().unreadCount - static_cast<int>(source->outcome().unread.size());
        if (unlisted > 0) {
            lines << QString::fromUtf8("%1 : %2 autres lignes non reconnues")
                         .arg(label)
                         .arg(unlisted);
        }
    }
    // The dialog is modal and on the stack. The editor and the layout are parented to it, so they
    // go when the method returns.
    QDialog dialog(this);
    dialog.setWindowTitle(unread_->text());
    auto* list = new QPlainTextEdit(lines.join(u'\n'));
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    dialog.resize(760, 400);
    dialog.exec();
}

void BilanWindow::exportCsv() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Exporter en CSV"),
                                                      QString(), QStringLiteral("CSV (*.csv)"));
    // An empty path means the user cancelled the dialog.
    if (path.isEmpty()) {
        return;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failure in
    // open, write or commit gives the same warning, and the existing file stays untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(csvBytes(sources_.tallies(), model_->rows(), sources_.labels(), QLocale())) <
            0 ||
        !file.commit()) {
        QMessageBox::warning(this, windowTitle(),
                             QString::fromUtf8("Impossible d'écrire %1.").arg(path));
    }
}

void BilanWindow::exportPdf() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Exporter en PDF"),
                                                      QString(), QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) {
        return;
    }
    // The filter is read once, so the report's subject and its contents describe the same
    // selection.
    const TallyFilter filter = filters_->filter();
    // Filtered on one source, the report names it alone.
    const QString subject =
        filter.source >= 0
            ? sources_.labels().value(filter.source)
            : countText(static_cast<qint64>(sources_.sources().size()), "fichier", "fichiers");
    // The report is dated with today's date. The last field of the options is left at its default.
    if (!writePdfReport(path, sources_.tallies(), model_->rows(),
                        {subject, filter, QLocale(), QDate::currentDate(), {}})) {
        QMessageBox::warning(this, windowTitle(),
                             QString::fromUtf8("Impossible d'écrire %1.").arg(path));
    }
}

void BilanWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags carrying URLs are accepted; without this acceptance Qt never delivers the drop.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

// Non-local URLs are silently skipped. The drop is accepted even when none remain, and open then
// adds nothing.
void BilanWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            paths << url.toLocalFile();
        }
    }
    open(paths);
    event->acceptProposedAction();
}

} // namespace bilan
