// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bilanwindow.h"

#include "aimsdialog.h"
#include "bulletinbatch.h"
#include "chartpair.h"
#include "classdocument.h"
#include "classfile.h"
#include "dateformdialog.h"
#include "emptylastsort.h"
#include "exportdocument.h"
#include "exportname.h"
#include "filedialogs.h"
#include "filterbar.h"
#include "helpwindow.h"
#include "listdialog.h"
#include "nativepath.h"
#include "outputfile.h"
#include "overview.h"
#include "overviewmodel.h"
#include "pointtips.h"
#include "printpreview.h"
#include "pupilpage.h"
#include "recentclasses.h"
#include "reporttext.h"
#include "resultsfile.h"
#include "tallymodel.h"
#include "tallytable.h"
#include "tallytext.h"
#include "windowfit.h"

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
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace bilan {

// Builds every widget in the initializer list, then the menus, the notice widgets, the overview
// and the pages, the layout and the saved layout. Signals are connected before resetSources, and
// the title is shown last. The notice, message, unread, set-aside and date-form widgets start
// hidden; refresh shows each one when it has something for it.
BilanWindow::BilanWindow(QWidget* parent)
    : QMainWindow(parent), document_(new ClassDocument(this)), filters_(new FilterBar),
      notice_(new QLabel), messages_(new QPushButton), unread_(new QPushButton),
      setAside_(new QLabel), dateForms_(new QPushButton), charts_(new ChartPair(this)),
      table_(new QTableView), sessionsCaption_(new QLabel), model_(new TallyModel(this)),
      overview_(new OverviewModel(this)), overviewOrder_(new EmptyLastSort(this)),
      overviewTable_(new QTableView), classSplit_(new QSplitter(Qt::Vertical)),
      classCharts_(new QSplitter(Qt::Horizontal)), pupilPage_(new PupilPage),
      pages_(new QTabWidget) {
    setAcceptDrops(true);
    buildMenu();

    notice_->setObjectName(QStringLiteral("notice"));
    unread_->setObjectName(QStringLiteral("unread"));
    notice_->setWordWrap(true);
    notice_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notice_->hide();
    messages_->setObjectName(QStringLiteral("messages"));
    messages_->setText(QString::fromUtf8("Voir les messages…"));
    messages_->hide();
    unread_->setFlat(true);
    unread_->hide();
    setAside_->setObjectName(QStringLiteral("setAside"));
    setAside_->setToolTip(
        QString::fromUtf8("Lignes trouvées à l'identique dans deux fichiers "
                          "d'un même élève\u00a0: elles ne comptent qu'une fois."));
    setAside_->hide();
    dateForms_->setObjectName(QStringLiteral("dateForms"));
    dateForms_->setText(QString::fromUtf8("Forme des dates…"));
    dateForms_->hide();
    table_->setObjectName(QStringLiteral("tallies"));
    setUpTallyTable(table_, model_);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);

    buildOverview();
    buildPages();

    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    auto* top = new QHBoxLayout;
    top->addWidget(filters_, 1);
    top->addWidget(unread_);
    top->addWidget(setAside_);
    top->addWidget(dateForms_);
    column->addLayout(top);
    auto* notices = new QHBoxLayout;
    notices->addWidget(notice_, 1);
    notices->addWidget(messages_, 0, Qt::AlignTop);
    column->addLayout(notices);
    column->addWidget(pages_, 1);
    setCentralWidget(central);
    fitWindowToScreen(this, QSize(1100, 760));
    restoreLayout();

    // filters_ changed is connected twice. Qt calls the slots in connection order, so refresh runs
    // before the document is told which filters are shown.
    connect(filters_, &FilterBar::changed, this, &BilanWindow::refresh);
    // The school's terms set by the teacher are a change to the class, kept when it is saved.
    connect(filters_, &FilterBar::calendarChanged, document_, &ClassDocument::markChanged);
    connect(unread_, &QPushButton::clicked, this, &BilanWindow::showUnread);
    // The button opens the full notices_ list, which the label may only count.
    connect(messages_, &QPushButton::clicked, this,
            [this] { showList(this, notice_->text(), {}, notices_); });
    // Queued: the new snapshot resets the model, which must not happen inside the editor's
    // own commit.
    connect(model_, &TallyModel::renameRequested, this, &BilanWindow::renamePupil,
            Qt::QueuedConnection);
    // PupilPage's rename is connected directly, unlike the two models' renames, which are queued.
    connect(pupilPage_, &PupilPage::renameRequested, this, &BilanWindow::renamePupil);
    connect(pupilPage_, &PupilPage::bulletinRequested, this, &BilanWindow::previewBulletin);
    connect(overview_, &OverviewModel::renameRequested, this, &BilanWindow::renamePupil,
            Qt::QueuedConnection);
    connect(filters_, &FilterBar::changed, this,
            [this] { document_->filtersShown(filters_->filter()); });
    connect(document_, &ClassDocument::changed, this, &BilanWindow::showTitle);
    connect(table_, &QTableView::customContextMenuRequested, this, &BilanWindow::showTableMenu);
    connect(dateForms_, &QPushButton::clicked, this, &BilanWindow::pickDateForms);
    resetSources();
    showTitle();
}

void BilanWindow::buildOverview() {
    // Sorted through the proxy by OverviewModel::SortRole. View rows are mapped back to overview_
    // rows, whose order is that of listed_.
    overviewOrder_->setSourceModel(overview_);
    overviewOrder_->setSortRole(OverviewModel::SortRole);
    overviewTable_->setObjectName(QStringLiteral("overview"));
    overviewTable_->setModel(overviewOrder_);
    overviewTable_->setSortingEnabled(true);
    overviewTable_->sortByColumn(OverviewModel::Eleve, Qt::AscendingOrder);
    overviewTable_->verticalHeader()->hide();
    overviewTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    overviewTable_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    overviewTable_->setWordWrap(false);
    // As in the sessions table: F2, a double click or the menu renames the row's pupil.
    overviewTable_->setEditTriggers(QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::DoubleClicked);
    overviewTable_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(overviewTable_, &QTableView::customContextMenuRequested, this,
            &BilanWindow::showOverviewMenu);
    // As many pupils as can be, a line of text each.
    overviewTable_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Hidden until showOverview finds more than one pupil.
    overviewTable_->hide();
    // Each change of the chosen pupils redraws the sessions and charts through showDetail.
    connect(overviewTable_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &BilanWindow::showDetail);
    // Enter, or a double click outside the name, which it renames: the pupil's page.
    connect(overviewTable_, &QTableView::activated, this, [this](const QModelIndex& index) {
        // Whatever cell is activated, the name is read from the same row's Eleve column, in
        // EditRole.
        showPupilPage(index.siblingAtColumn(OverviewModel::Eleve).data(Qt::EditRole).toString());
    });
}

// The class first, and larger than its charts; the sessions on a page of their own, whole.
void BilanWindow::buildPages() {
    classSplit_->setObjectName(QStringLiteral("classSplit"));
    classSplit_->addWidget(overviewTable_);
    classCharts_->setObjectName(QStringLiteral("classChartsSplit"));
    classCharts_->addWidget(charts_->progressView());
    classCharts_->addWidget(charts_->percentView());
    classSplit_->addWidget(classCharts_);
    for (QSplitter* split : {classSplit_, classCharts_}) {
        // Neither split lets a pane collapse to nothing.
        split->setChildrenCollapsible(false);
    }
    auto* sessions = new QWidget;
    auto* sessionsColumn = new QVBoxLayout(sessions);
    sessionsColumn->setContentsMargins(0, 0, 0, 0);
    sessionsCaption_->setObjectName(QStringLiteral("sessionsCaption"));
    sessionsColumn->addWidget(sessionsCaption_);
    sessionsColumn->addWidget(table_, 1);
    pages_->setObjectName(QStringLiteral("pages"));
    pages_->setDocumentMode(true);
    pages_->addTab(classSplit_, QStringLiteral("&Classe"));
    pages_->addTab(pupilPage_, QString::fromUtf8("É&lève"));
    pages_->addTab(sessions, QString::fromUtf8("&Séances"));
}

// A pupil chosen in the filter is the one their page shows.
void BilanWindow::showPupilData() {
    // The filter's pupil, when set, is chosen before present, so the page draws that pupil.
    const TallyFilter filter = filters_->filter();
    if (filter.pupil >= 0) {
        pupilPage_->choose(pupilNames_.value(filter.pupil));
    }
    // The page gets the current snapshot, the whole filter and bulletinContext, so its bulletin
    // uses the same class name, period and aims as the others.
    pupilPage_->present(sources_->snapshot(), filter, bulletinContext());
}

void BilanWindow::showPupilPage(const QString& pupil) {
    pupilPage_->choose(pupil);
    pages_->setCurrentWidget(pupilPage_);
}

QChartView* BilanWindow::progressView() const {
    return charts_->progressView();
}

QChartView* BilanWindow::percentView() const {
    return charts_->percentView();
}

std::vector<int> BilanWindow::chosenPupils() const {
    std::vector<int> pupils;
    // Selected view rows are mapped through the proxy to overview_ rows, then through listed_ to
    // pupil indices.
    for (const QModelIndex& row : overviewTable_->selectionModel()->selectedRows()) {
        pupils.push_back(
            listed_.at(static_cast<std::size_t>(overviewOrder_->mapToSource(row).row())));
    }
    // Sorted, as the binary_search in showDetail needs.
    std::sort(pupils.begin(), pupils.end());
    return pupils;
}

void BilanWindow::selectPupil(const QString& pupil) {
    // A pupil not listed leaves the iterator at the end. Its row number is one past the last row,
    // so the index is invalid and nothing is selected.
    const auto listed =
        std::find(listed_.begin(), listed_.end(), static_cast<int>(pupilNames_.indexOf(pupil)));
    const QModelIndex row = overviewOrder_->mapFromSource(
        overview_->index(static_cast<int>(listed - listed_.begin()), 0));
    if (!row.isValid()) {
        return;
    }
    overviewTable_->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect |
                                                      QItemSelectionModel::Rows);
    overviewTable_->scrollTo(row);
}

void BilanWindow::buildMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Fichier"));
    buildClassMenu(file);
    file->addAction(QStringLiteral("Seuils et &objectif de la classe…"), this,
                    &BilanWindow::editAims);
    file->addSeparator();
    // One action per export kind, each bound to its own format.
    for (const ExportKind& kind : exportKinds) {
        file->addAction(QString::fromUtf8(kind.menuText), this,
                        [this, format = kind.format] { exportAs(format); });
    }
    file->addAction(QString::fromUtf8("&Bulletins des élèves…"), this,
                    &BilanWindow::writeBulletins);
    file->addSeparator();
    file->addAction(QString::fromUtf8("&Imprimer…"), QKeySequence::Print, this,
                    &BilanWindow::printShown);
    file->addSeparator();
    file->addAction(QStringLiteral("&Quitter"), QKeySequence::Quit, this, &QWidget::close);
    buildEditMenu();
    QMenu* help = menuBar()->addMenu(QStringLiteral("A&ide"));
    help->addAction(QStringLiteral("&Aide de Bilan des résultats"), QKeySequence::HelpContents,
                    this, &BilanWindow::showHelp);
}

std::vector<int> BilanWindow::bulletinPupils() const {
    const TallyFilter filter = filters_->filter();
    std::vector<int> pupils = chosenPupils();
    // The filter's pupil wins over the selection. With neither, every pupil of the snapshot is
    // taken: 3 pupils give {0, 1, 2}.
    if (filter.pupil >= 0) {
        pupils = {filter.pupil};
    } else if (pupils.empty()) {
        pupils.resize(static_cast<std::size_t>(model_->snapshot()->pupils.size()));
        std::iota(pupils.begin(), pupils.end(), 0);
    }
    return pupils;
}

BulletinContext BilanWindow::bulletinContext() const {
    const TallyFilter filter = filters_->filter();
    // The period is the filter's from and to, with today's date and the class aims.
    return {shownClassName(), {filter.from, filter.to}, QDate::currentDate(), aims_};
}

void BilanWindow::writeBulletins() {
    // Held as a shared pointer, the snapshot stays alive for the whole write.
    const std::shared_ptr<const Snapshot> snapshot = model_->snapshot();
    const std::vector<int> pupils = bulletinPupils();
    if (pupils.empty()) {
        return;
    }
    const QString folder = QFileDialog::getExistingDirectory(
        this, QString::fromUtf8("Dossier où écrire les bulletins"), startFolder());
    // An empty folder means the dialog was cancelled.
    if (folder.isEmpty()) {
        return;
    }
    const BulletinBatch batch =
        bilan::writeBulletins(folder, *snapshot, model_->rows(), pupils, bulletinContext());
    showBatch(batch, folder);
}

// The preview is not modal. It has the window as parent, and its data is taken now through
// printChoices.
void BilanWindow::printShown() {
    (new PrintPreview(printChoices(), this))->show();
}

// Of the sessions the pupil's page shows, whoever the class page has chosen.
void BilanWindow::previewBulletin(const QString& pupil) {
    const TallyModel& sessions = *pupilPage_->model();
    // A pupil not in the snapshot gives -1, and no preview opens.
    const auto index = static_cast<int>(sessions.snapshot()->pupils.indexOf(pupil));
    if (index >= 0) {
        (new PrintPreview({bulletinsChoice(*sessions.snapshot(), sessions.rows(), {index})}, this))
            ->show();
    }
}

// Each document holds what it draws, taken now: the window may change while the preview is
// open, and the pages keep what was shown when it opened.
std::vector<PrintChoice> BilanWindow::printChoices() const {
    // Everything for the report is gathered before the preview exists: the snapshot, the rows in
    // shown order and the overview, which is null while the view is narrowed.
    const std::shared_ptr<const Snapshot> snapshot = model_->snapshot();
    const std::vector<TallyRef> rows = model_->rows();
    const std::shared_ptr<const CellTable> overview = shownOverview();
    std::vector<PrintChoice> choices{
        {QString::fromUtf8("Le bilan affiché"), reportTitle(shownClassName()),
         [snapshot, rows, overview, report = shownReport(overview.get())](
             QPagedPaintDevice& device) { return drawReport(device, *snapshot, rows, report); }}};
    // The bulletins choice is offered only when some pupil is to be printed.
    if (const std::vector<int> pupils = bulletinPupils(); !pupils.empty()) {
        choices.push_back(bulletinsChoice(*snapshot, rows, pupils));
    }
    return choices;
}

PrintChoice BilanWindow::bulletinsChoice(const Snapshot& snapshot,
                                         const std::vector<TallyRef>& rows,
                                         const std::vector<int>& pupils) const {
    std::vector<BulletinInput> bulletins;
    for (const int pupil : pupils) {
        bulletins.push_back(bulletinInput(snapshot, rows, pupil, bulletinContext()));
    }
    // pupils.front() needs at least one pupil; both callers here pass a non-empty list.
    const QString one = snapshot.pupils.value(pupils.front());
    const qint64 count = static_cast<qint64>(pupils.size());
    // A single pupil is always named, and « tous » needs every pupil and more than one. So 1 of 1
    // is named, 5 of 5 says all, and 2 of 5 says chosen.
    const bool all = count == snapshot.pupils.size() && count > 1;
    const QString label =
        count == 1 ? QString::fromUtf8("Le bulletin de %1").arg(one)
        : all      ? QString::fromUtf8("Les bulletins de tous les élèves (%1)").arg(count)
                   : QString::fromUtf8("Les bulletins des %1 élèves choisis").arg(count);
    return {label, count == 1 ? bulletinTitle(one) : QString::fromUtf8("Bulletins des élèves"),
            [bulletins](QPagedPaintDevice& device) { return drawBulletins(device, bulletins); }};
}

void BilanWindow::showHelp() {
    // Only one help window: an open one is raised instead of opening another.
    if (auto* help = findChild<HelpWindow*>()) {
        help->raise();
        help->activateWindow();
        return;
    }
    (new HelpWindow(this))->show();
}

// The counts, then every sentence in a list that scrolls: however many bulletins were
// renamed or not written, the message keeps its size.
void BilanWindow::showBatch(const BulletinBatch& batch, const QString& folder) {
    QStringList counts{QString::fromUtf8("%1 dans %2.")
                           .arg(countText(batch.written, "bulletin écrit", "bulletins écrits"),
                                displayedPath(QDir::toNativeSeparators(folder)))};
    if (!batch.renamed.empty()) {
        counts << QString::fromUtf8("%1 sous un autre nom que le sien.")
                      .arg(countText(static_cast<qint64>(batch.renamed.size()), "bulletin écrit",
                                     "bulletins écrits"));
    }
    if (batch.failed()) {
        counts << QString::fromUtf8("%1.").arg(countText(static_cast<qint64>(batch.failures.size()),
                                                         "bulletin non écrit",
                                                         "bulletins non écrits"));
    }
    // Each sentence goes through displayedPath, as the folder does in the counts.
    QStringList sentences = batchSentences(batch, Opening::Capital);
    for (QString& sentence : sentences) {
        sentence = displayedPath(sentence);
    }
    // With nothing to list, a plain message box is enough.
    if (sentences.isEmpty()) {
        QMessageBox::information(this, QGuiApplication::applicationDisplayName(),
                                 counts.join(u'\n'));
        return;
    }
    showList(this, QGuiApplication::applicationDisplayName(), counts.join(u'\n'), sentences);
}

void BilanWindow::editAims() {
    AimsDialog dialog(aims_, this);
    // Cancelled or unchanged aims leave everything as it is.
    if (dialog.exec() != QDialog::Accepted || dialog.aims() == aims_) {
        return;
    }
    aims_ = dialog.aims();
    // true keeps the overview's column widths, since the pupils are the same.
    showOverview(true);
    showPupilData();
    // New aims are a change to the class, to be saved with it.
    document_->markChanged();
}

void BilanWindow::showTableMenu(const QPoint& at) {
    const QModelIndex index = table_->indexAt(at);
    if (!index.isValid()) {
        return;
    }
    const std::shared_ptr<const Snapshot> snapshot = model_->snapshot();
    const TallyRef ref = model_->rowAt(index.row());
    const QString pupil = snapshot->pupils.value(snapshot->pupilOf(ref.source));
    const QString path = snapshot->sources[ref.source]->path;
    // The menu's own event loop runs until a choice: files may come and go meanwhile, so the
    // choice names the pupil and the file, and the row follows the model's changes.
    const QPersistentModelIndex row(index.siblingAtColumn(TallyModel::Eleve));
    QMenu menu;
    menu.addAction(QString::fromUtf8("Renommer l'élève…"), this, [this, row, pupil] {
        // The remembered row is used only if it is still valid and still names the pupil.
        // Otherwise the pupil's first row now, if there is one, is edited.
        const bool same = row.isValid() && row.data(Qt::EditRole).toString() == pupil;
        const QModelIndex cell =
            same ? QModelIndex(row) : model_->index(model_->firstRowOf(pupil), TallyModel::Eleve);
        if (cell.isValid()) {
            table_->edit(cell);
        }
    });
    menu.addAction(QString::fromUtf8("Fermer l'élève «\u202f%1\u202f»").arg(pupil), this,
                   [this, pupil] { closePupil(pupil); });
    menu.addAction(QString::fromUtf8("Fermer le fichier %1")
                       .arg(displayedPath(QDir::toNativeSeparators(path))),
                   this, [this, path] { closeFile(path); });
    menu.exec(table_->viewport()->mapToGlobal(at));
}

QString BilanWindow::defaultPath() const {
    return results::ResultsFile().path();
}

void BilanWindow::choosePeriod(std::optional<PeriodPreset> preset, QDate from, QDate to) {
    filters_->choosePeriod(preset, from, to);
}

void BilanWindow::refresh() {
    const std::shared_ptr<const Snapshot> snapshot = sources_->snapshot();
    filters_->setPupils(snapshot->pupils);
    // Compared before pupilNames_ is replaced, so showOverview knows whether the column widths
    // need refitting.
    const bool samePupils = snapshot->pupils == pupilNames_;
    pupilNames_ = snapshot->pupils;
    // Both must be set before showOverview, showDetail and showPupilData, which read them.
    pupilOfSource_ = snapshot->pupilOfEachSource();
    showOverview(samePupils);
    showDetail();
    showPupilData();

    QStringList notices = snapshot->problems;
    bool ambiguous = false;
    const QString defaultFile = QFileInfo(defaultPath()).absoluteFilePath();
    for (const auto& source : snapshot->sources) {
        const QString where = displayedPath(QDir::toNativeSeparators(source->path));
        // The missing default file gets its own notice, saying where results will be written,
        // instead of the general sentence for its state.
        if (source->state == FileState::Missing && source->path == defaultFile) {
            notices << QString::fromUtf8(
                           "Pas encore de résultats\u00a0: Lecture de clés les écrira "
                           "dans %1 à la fin de la première série d'exercices.")
                           .arg(where);
        } else if (const QString sentence =
                       fileStateSentence(source->state, where, Opening::Capital);
                   !sentence.isEmpty()) {
            notices << sentence;
        }
        // Any source with date choices shows the « Forme des dates… » button.
        ambiguous = ambiguous || !source->dateChoices.empty();
        if (const QString sentence = ambiguousDatesSentence(*source); !sentence.isEmpty()) {
            notices << sentence;
        }
    }
    dateForms_->setVisible(ambiguous);
    showNotices(notices);
    const int unread = snapshot->unreadCount();
    unread_->setText(unreadText(unread));
    unread_->setVisible(unread > 0);
    setAside_->setText(countText(snapshot->setAside, "ligne en double non comptée",
                                 "lignes en double non comptées"));
    setAside_->setVisible(snapshot->setAside > 0);
}

// A few notices are shown whole; more, however many files failed, are counted, and listed in
// a dialog that scrolls, so that the table keeps its place.
void BilanWindow::showNotices(const QStringList& notices) {
    constexpr qsizetype shownWhole = 3;
    notices_ = notices;
    // Up to three notices are joined on separate lines. Four or more become a count, « 4 messages
    // sur… », with the button that lists them all.
    const bool many = notices.size() > shownWhole;
    notice_->setText(many ? QString::fromUtf8("%1 sur les fichiers et dossiers ouverts.")
                                .arg(countText(notices.size(), "message", "messages"))
                          : notices.join(u'\n'));
    notice_->setVisible(!notices.isEmpty());
    messages_->setVisible(many);
}

void BilanWindow::showOverview(bool samePupils) {
    // Alone, a pupil has no class to be compared with: the overview stays hidden and uncounted.
    overviewTable_->setVisible(pupilNames_.size() > 1);
    const QDate today = QDate::currentDate();
    // listed_ is emptied too, so chosenPupils and selectPupil find no pupil in the hidden table.
    if (pupilNames_.size() <= 1) {
        listed_.clear();
        overview_->show({}, {}, today); // and no pupil left chosen in it
        return;
    }
    // every is indexed by pupil, as the loop below reads it.
    const std::vector<PupilRow> every = overviewRows(today);
    // The pupils the filter keeps, and those alone.
    const int kept = filters_->filter().pupil;
    // listed_ and rows grow together, so overview row i is pupil listed_[i].
    listed_.clear();
    std::vector<PupilRow> rows;
    QStringList names;
    for (int pupil = 0; pupil < static_cast<int>(every.size()); ++pupil) {
        if (kept < 0 || kept == pupil) {
            listed_.push_back(pupil);
            rows.push_back(every[static_cast<std::size_t>(pupil)]);
            names << pupilNames_.value(pupil);
        }
    }
    // Only the clefs someone practised: the others would be empty columns.
    for (std::size_t cle = 0; cle < clefCount; ++cle) {
        overviewTable_->setColumnHidden(
            OverviewModel::FirstClef + static_cast<int>(cle),
            std::none_of(rows.begin(), rows.end(),
                         [cle](const PupilRow& row) { return row.perClef[cle].has_value(); }));
    }
    // Without an aim its column would stay empty.
    overviewTable_->setColumnHidden(OverviewModel::SemainesAtteintes, !aims_.objectif.set());
    // show receives the names of the listed pupils alone, in the same order as rows.
    overview_->show(std::move(rows), names, today, aims_);
    // Refit only when the pupils changed, so widths set by hand stay otherwise.
    if (!samePupils) {
        overviewTable_->resizeColumnsToContents();
    }
}

std::vector<PupilRow> BilanWindow::overviewRows(QDate today) const {
    const std::shared_ptr<const Snapshot> snapshot = sources_->snapshot();
    const TallyFilter filter = filters_->filter();
    // Every tally the filter accepts, with its period, today and the aims.
    return snapshotOverview(*snapshot, filter.select(*snapshot, snapshot->all()),
                            {filter.from, filter.to}, today, aims_);
}

void BilanWindow::showDetail() {
    const std::shared_ptr<const Snapshot> snapshot = sources_->snapshot();
    const std::vector<int> chosen = chosenPupils();
    TallyFilter filter = filters_->filter();
    if (!chosen.empty()) {
        // With pupils chosen, sources becomes a mask over sources: chosen {1} with pupilOfSource_
        // {0, 1, 1} gives {false, true, true}. binary_search needs chosen sorted, which
        // chosenPupils does.
        filter.sources.resize(pupilOfSource_.size());
        for (std::size_t source = 0; source < pupilOfSource_.size(); ++source) {
            filter.sources[source] =
                std::binary_search(chosen.begin(), chosen.end(), pupilOfSource_[source]);
        }
    }
    // The model shows the filtered sessions, and the charts below draw from it.
    model_->show(snapshot, filter);
    const auto [first, last] = model_->daySpan();
    // The days the shown sessions span go back to the filter bar.
    filters_->setSpan(first, last);
    showSessionsCaption(chosen);
    // A pupil chosen in the filter is drawn as one chosen in the overview. A point clicked
    // chooses its pupil once the click is over: choosing draws a new chart, which deletes the
    // one clicked.
    charts_->draw(*model_, pupilNames_, pupilOfSource_,
                  filter.pupil >= 0 ? std::vector<int>{filter.pupil} : chosen, filter.from,
                  filter.to, pointTips(pupilNames_, [this](const QString& pupil) {
                      QMetaObject::invokeMethod(
                          this, [this, pupil] { selectPupil(pupil); }, Qt::QueuedConnection);
                  }));
}

// Whose sessions the page lists: the same pupils as the class page's charts.
void BilanWindow::showSessionsCaption(const std::vector<int>& chosen) {
    const int kept = filters_->filter().pupil;
    QString whose = QString::fromUtf8("tous les élèves ouverts");
    // The filter's pupil wins. Otherwise one chosen pupil is named and several are counted.
    if (kept >= 0 || chosen.size() == 1) {
        whose = pupilNames_.value(kept >= 0 ? kept : chosen.front());
    } else if (!chosen.empty()) {
        whose = QString::fromUtf8("%1 choisis dans la classe")
                    .arg(countText(static_cast<qint64>(chosen.size()), "élève", "élèves"));
    }
    sessionsCaption_->setText(
        QString::fromUtf8("%1, de %2.")
            .arg(countText(model_->rowCount(), "ligne de résultats", "lignes de résultats"),
                 whose));
}

void BilanWindow::showUnread() {
    const std::shared_ptr<const Snapshot> snapshot = sources_->snapshot();
    QStringList lines;
    for (std::size_t i = 0; i < snapshot->sources.size(); ++i) {
        const SourceReading& source = *snapshot->sources[i];
        const QString label = snapshot->labels.value(static_cast<qsizetype>(i));
        // source.unread may hold fewer lines than unreadCount, and the rest are summed: 120 unread
        // with 100 listed adds « 20 autres lignes non reconnues ».
        for (const UnreadLine& line : *source.unread) {
            lines << QStringLiteral("%1, ligne %2\u00a0: %3")
                         .arg(label)
                         .arg(line.ligne)
                         .arg(line.texte);
        }
        const int unlisted = source.unreadCount - static_cast<int>(source.unread->size());
        if (unlisted > 0) {
            lines << QString::fromUtf8("%1\u00a0: %2 autres lignes non reconnues")
                         .arg(label)
                         .arg(unlisted);
        }
    }
    showList(this, unread_->text(), {}, lines);
}

// Named after the days the exported rows cover.
QString BilanWindow::suggestedName(const DocumentName& name) const {
    const std::shared_ptr<const Snapshot> snapshot = model_->snapshot();
    // first and last stay null when no row is shown.
    QDate first;
    QDate last;
    for (const TallyRef row : model_->rows()) {
        const QDate day = (*snapshot)[row].date();
        // Rows may be sorted by any column, so the earliest and latest days are searched for.
        first = first.isValid() ? std::min(first, day) : day;
        last = last.isValid() ? std::max(last, day) : day;
    }
    return exportFileName(name, shownClassName(), {}, first, last);
}

void BilanWindow::exportAs(ExportFormat format) {
    const DocumentName& name = exportKind(format).name;
    const QString path = askSavePath(this, name, suggestedName(name));
    if (path.isEmpty()) {
        return;
    }
    const std::shared_ptr<const Snapshot> snapshot = model_->snapshot();
    const QStringList inputs = snapshot->paths();
    // The class's CSV is the class view as shown, even with some pupils chosen or only one
    // open.
    const std::shared_ptr<const CellTable> overview =
        format == ExportFormat::ClasseCsv
            ? std::make_shared<const CellTable>(overview_->table().cells())
            : shownOverview();
    // exportDocument gets the model's rows in their shown order.
    const ExportedDocument document =
        exportDocument(format, *snapshot, model_->rows(), shownReport(overview.get()));
    // Only a failure is reported; a success stays silent.
    const ExportFailure failure = writeDocument(document, path, {}, inputs);
    if (failure.failed()) {
        QMessageBox::warning(this, QGuiApplication::applicationDisplayName(),
                             displayedPath(failureSentence(failure, Opening::Capital)));
    }
}

std::shared_ptr<const CellTable> BilanWindow::shownOverview() const {
    // Narrowed to one pupil by the filter, or to some by the selection, the report leaves the
    // class overview out.
    if (filters_->filter().pupil >= 0 || !chosenPupils().empty()) {
        return nullptr;
    }
    return std::make_shared<const CellTable>(overview_->table().cells());
}

ClassReport BilanWindow::shownReport(const CellTable* overview) const {
    const std::shared_ptr<const Snapshot> snapshot = model_->snapshot();
    const TallyFilter filter = filters_->filter();
    const std::vector<int> chosen = chosenPupils();
    // Narrowed to some pupils, the report names them alone, and leaves the class out.
    QString subject = countText(snapshot->pupils.size(), "élève", "élèves");
    // With no narrowing and 24 pupils, the subject is the count of all pupils. One chosen pupil
    // gives their name, and 3 chosen give their count.
    if (filter.pupil >= 0) {
        subject = snapshot->pupils.value(filter.pupil);
    } else if (chosen.size() == 1) {
        subject = snapshot->pupils.value(chosen.front());
    } else if (!chosen.empty()) {
        subject = countText(static_cast<qint64>(chosen.size()), "élève", "élèves");
    }
    return {subject, filter, QLocale(), QDate::currentDate(), overview, shownClassName()};
}

QString BilanWindow::shownClassName() const {
    // Named from the document's path and the class's folders.
    return className(document_->path(), sources_->classe().folders);
}

void BilanWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags carrying URLs are accepted, and the drop keeps local files alone.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void BilanWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            paths << url.toLocalFile();
        }
    }
    // The drop is accepted even when no local file was among the URLs.
    event->acceptProposedAction();
    // As « Ouvrir… » does: a class file replaces the class, after asking, which the drop's own
    // handling must not wait for.
    QMetaObject::invokeMethod(
        this, [this, paths] { openChosen(paths); }, Qt::QueuedConnection);
}

} // namespace bilan
