// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's class as a document: opening, saving, closing, and the changes undone.
#include "bilanwindow.h"

#include "classdocument.h"
#include "dateformdialog.h"
#include "emptylastsort.h"
#include "filedialogs.h"
#include "filterbar.h"
#include "nativepath.h"
#include "overviewmodel.h"
#include "pupilpage.h"
#include "recentclasses.h"
#include "resultsfile.h"
#include "savequestion.h"
#include "undocommands.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QTableView>

#include <algorithm>

namespace bilan {

namespace {

bool isClassPath(const QString& path) {
    return path.endsWith(QLatin1String(classExtension));
}

} // namespace

void BilanWindow::buildClassMenu(QMenu* file) {
    // An empty list of paths means that keepChanges is asked first, then the class is emptied with
    // nothing opened.
    file->addAction(QStringLiteral("&Nouvelle classe"), QKeySequence::New, this,
                    [this] { replaceClass({}); });
    file->addAction(QString::fromUtf8("&Ouvrir…"), QKeySequence::Open, this, [this] {
        openChosen(askOpenPaths(this, QString::fromUtf8("Ouvrir des fichiers de résultats"),
                                QString::fromUtf8("Fichiers de résultats (*.txt);;Classes "
                                                  "(*.classe);;Tous les fichiers (*)"),
                                QFileInfo(defaultPath()).absolutePath()));
    });
    file->addAction(QString::fromUtf8("Ouvrir une cl&asse…"), this, [this] {
        const QString path =
            QFileDialog::getOpenFileName(this, QStringLiteral("Ouvrir une classe"),
                                         classDialogFolder(), QStringLiteral("Classes (*.classe)"));
        if (!path.isEmpty()) {
            replaceClass({path});
        }
    });
    file->addAction(QString::fromUtf8("Ouvrir le &dossier d'une classe…"), this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(
            this, QString::fromUtf8("Ouvrir le dossier d'une classe"), startFolder());
        if (!folder.isEmpty()) {
            replaceClass({folder});
        }
    });
    // The submenu is rebuilt each time it is about to show, so it lists the recent classes as they
    // are at that moment.
    QMenu* recent = file->addMenu(QStringLiteral("Classes &récentes"));
    connect(recent, &QMenu::aboutToShow, this, [this, recent] {
        recent->clear();
        for (const QString& path : recentClasses()) {
            const QString folder =
                displayedPath(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
            recent->addAction(QString::fromUtf8("%1 — %2").arg(classDisplayName(path), folder),
                              this, [this, path] { replaceClass({path}); });
        }
        // With no recent class, a disabled item keeps the submenu from showing empty.
        if (recent->isEmpty()) {
            recent->addAction(QStringLiteral("(aucune)"))->setEnabled(false);
        }
    });
    file->addSeparator();
    file->addAction(QStringLiteral("&Enregistrer"), QKeySequence::Save, this,
                    &BilanWindow::saveClass);
    // Not every desktop gives QKeySequence::SaveAs a key.
    file->addAction(QString::fromUtf8("Enregistrer &sous…"),
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this,
                    &BilanWindow::saveClassAsked);
    file->addAction(QStringLiteral("&Fermer la classe"), QKeySequence::Close, this,
                    [this] { replaceClass({}); });
    file->addSeparator();
}

void BilanWindow::buildEditMenu() {
    QMenu* edit = menuBar()->addMenu(QString::fromUtf8("É&dition"));
    QUndoStack* undo = document_->undoStack();
    // The stack's actions enable themselves and change their text to follow the command at the top
    // of the stack.
    QAction* undoAction = undo->createUndoAction(this, QStringLiteral("Annuler"));
    undoAction->setShortcut(QKeySequence::Undo);
    QAction* redoAction = undo->createRedoAction(this, QString::fromUtf8("Rétablir"));
    // Ctrl+Maj+Z on every desktop, and Ctrl+Y as some teachers know it.
    redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addAction(undoAction);
    edit->addAction(redoAction);
}

void BilanWindow::resetSources() {
    document_->undoStack()->clear(); // its commands hold the set they changed
    // The new set replaces the old one, and its changed signal drives refresh; refresh is called
    // at once so the window shows the empty set before anything is opened.
    sources_ = std::make_unique<SourceSet>(QLocale());
    connect(sources_.get(), &SourceSet::changed, this, &BilanWindow::refresh);
    refresh();
}

void BilanWindow::showTitle() {
    // Qt shows the "[*]" placeholder only while windowModified is true.
    setWindowTitle(document_->name() + QStringLiteral("[*]"));
    setWindowModified(document_->isModified());
}

void BilanWindow::open(const QStringList& paths) {
    // When several classes are read, each one sets the calendar, aims and filters in turn, so the
    // last one read wins; only the first is adopted as the document's path, because adopt is
    // skipped once a path is set.
    const std::vector<SourceSet::ClassRead> classes = sources_->add(paths);
    for (const SourceSet::ClassRead& read : classes) {
        filters_->setCalendar(read.calendar);
        aims_ = read.aims;
        filters_->choose(read.filters);
        if (document_->path().isEmpty()) {
            document_->adopt(QFileInfo(read.path).absoluteFilePath(), read.filters);
        }
    }
    // The user's own file, not written yet, only tells where results will go when nothing
    // else is open.
    const std::shared_ptr<const Snapshot> snapshot = sources_->snapshot();
    const QString defaultFile = QFileInfo(defaultPath()).absoluteFilePath();
    // The default file is closed only when it is missing and something else is open; for example,
    // a launch on a missing default file, followed by opening a.txt, leaves two sources, and the
    // default one is dropped.
    if (snapshot->sources.size() > 1 &&
        std::any_of(snapshot->sources.begin(), snapshot->sources.end(), [&](const auto& source) {
            return source->path == defaultFile && source->state == FileState::Missing;
        })) {
        sources_->closeFile(defaultFile);
    }
}

void BilanWindow::openChosen(const QStringList& paths) {
    if (paths.isEmpty()) {
        return;
    }
    // A class file chosen is a class of its own, not files added to the one open.
    if (std::any_of(paths.begin(), paths.end(), isClassPath)) {
        if (replaceClass(paths) && !std::all_of(paths.begin(), paths.end(), isClassPath)) {
            document_->markChanged();
        }
        return;
    }
    // Adding result files cannot be undone, so it is marked on the document rather than pushed as
    // a command.
    open(paths);
    document_->markChanged();
}

bool BilanWindow::replaceClass(const QStringList& paths) {
    if (!keepChanges()) {
        return false;
    }
    // Undo history, calendar, aims and filters are cleared before opening, so nothing from the
    // previous class carries over.
    resetSources();
    filters_->setCalendar({});
    aims_ = {};
    filters_->choose({});
    // The path is emptied first so that open() adopts the first class file it reads.
    document_->reset({}, filters_->filter());
    open(paths);
    // A second reset makes the class as just opened, with the filters it chose, the clean state,
    // so loading it is not counted as a change.
    document_->reset(document_->path(), filters_->filter());
    // Only class files and folders are remembered as classes; plain result files are not.
    for (const QString& path : paths) {
        if (isClassPath(path) || QFileInfo(path).isDir()) {
            rememberClass(path);
        }
    }
    return true;
}

void BilanWindow::openDefault() {
    open({defaultPath()});
}

void BilanWindow::openAtLaunch() {
    const QString last = lastClass();
    if (last.isEmpty()) {
        openDefault();
    } else {
        replaceClass({last});
    }
}

bool BilanWindow::keepChanges() {
    if (!document_->isModified()) {
        return true;
    }
    // Save returns whether saving succeeded, so a failed save or a cancelled save dialog stops the
    // replace or the close just as Cancel does.
    switch (askToSave(this, document_->name())) {
    case SaveAnswer::Save:
        return saveClass();
    case SaveAnswer::Discard:
        return true;
    case SaveAnswer::Cancel:
        break;
    }
    return false;
}

void BilanWindow::closeEvent(QCloseEvent* event) {
    if (keepChanges()) {
        // The layout is saved only when the window really closes.
        saveLayout();
        event->accept();
    } else {
        event->ignore();
    }
}

bool BilanWindow::saveClass() {
    // A class never saved has no path, so saving asks for one.
    if (document_->path().isEmpty()) {
        return saveClassAsked();
    }
    const QString problem = saveClassAs(document_->path());
    if (!problem.isEmpty()) {
        QMessageBox::warning(this, QGuiApplication::applicationDisplayName(), problem);
    }
    return problem.isEmpty();
}

// Where a class's dialogs start: the class's own folder first (its file then keeps the paths
// below it relative), else the folder of the class opened last.
QString BilanWindow::classDialogFolder() const {
    if (!document_->path().isEmpty()) {
        return QFileInfo(document_->path()).absolutePath();
    }
    // The class's first folder is used only if it still exists as a directory.
    const QStringList folders = sources_->classe().folders;
    if (!folders.isEmpty() && QFileInfo(folders.front()).isDir()) {
        return folders.front();
    }
    const QString last = lastClass();
    return last.isEmpty() ? startFolder() : QFileInfo(last).absolutePath();
}

bool BilanWindow::saveClassAsked() {
    QFileDialog dialog(this, QString::fromUtf8("Enregistrer la classe sous"), classDialogFolder(),
                       QStringLiteral("Classes (*.classe)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("classe"));
    const QStringList folders = sources_->classe().folders;
    // The suggested name is the class's current file name; otherwise the first folder's name plus
    // the extension, so a folder CM2 suggests CM2 followed by the extension; otherwise the
    // document's name plus the extension.
    dialog.selectFile(!document_->path().isEmpty() ? QFileInfo(document_->path()).fileName()
                      : folders.isEmpty()
                          ? document_->name() + QLatin1String(classExtension)
                          : QFileInfo(folders.front()).fileName() + QLatin1String(classExtension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    QString path = dialog.selectedFiles().constFirst();
    // The default suffix is added only to a name with no suffix at all, so a name such as a.txt
    // still needs the class extension appended here.
    if (!isClassPath(path)) {
        path += QLatin1String(classExtension);
    }
    const QString problem = saveClassAs(path);
    if (!problem.isEmpty()) {
        QMessageBox::warning(this, QGuiApplication::applicationDisplayName(), problem);
    }
    return problem.isEmpty();
}

QString BilanWindow::saveClassAs(const QString& path) {
    // What is saved joins the set's files and folders with the filters, calendar and aims shown
    // now.
    Classe classe = sources_->classe();
    classe.filters = filters_->filter();
    classe.calendar = filters_->calendar();
    classe.aims = aims_;
    const QString problem = bilan::saveClass(classe, path);
    // Only a successful write marks the document clean at the new absolute path and adds it to the
    // recent classes; on failure the document keeps its old path and state.
    if (problem.isEmpty()) {
        document_->saved(QFileInfo(path).absoluteFilePath(), classe.filters);
        rememberClass(path);
    }
    return problem;
}

void BilanWindow::renamePupil(const QString& pupil, const QString& name) {
    // Names are compared after simplifying, so one that is blank or differs only in spacing pushes
    // no command.
    if (name.simplified().isEmpty() || name.simplified() == pupil) {
        return;
    }
    // The page is told the new name before push, which runs the command's redo at once.
    pupilPage_->followRename(pupil, name.simplified());
    document_->undoStack()->push(new RenamePupil(*sources_, pupil, name));
}

void BilanWindow::closePupil(const QString& pupil) {
    const QStringList paths = sources_->filesOf(pupil);
    // A pupil with no files pushes nothing, which avoids an empty step on the undo stack.
    if (!paths.isEmpty()) {
        document_->undoStack()->push(new CloseFiles(
            *sources_, paths, QString::fromUtf8("la fermeture de «\u202f%1\u202f»").arg(pupil)));
    }
}

void BilanWindow::closeFile(const QString& path) {
    if (!sources_->snapshot()->paths().contains(path)) {
        return; // gone while the menu was open: nothing to undo
    }
    document_->undoStack()->push(
        new CloseFiles(*sources_, {path},
                       QString::fromUtf8("la fermeture de %1").arg(QFileInfo(path).fileName())));
}

void BilanWindow::showOverviewMenu(const QPoint& at) {
    const QModelIndex index = overviewTable_->indexAt(at);
    if (!index.isValid()) {
        return;
    }
    // By name, and the row found again: files may come and go while the menu is open.
    const QString pupil = index.siblingAtColumn(OverviewModel::Eleve).data(Qt::EditRole).toString();
    QMenu menu;
    menu.addAction(QString::fromUtf8("Voir la page de l'élève"), this,
                   [this, pupil] { showPupilPage(pupil); });
    menu.addAction(QString::fromUtf8("Renommer l'élève…"), this, [this, pupil] {
        // The row is looked up again when the action runs; if the pupil has gone, the cell is
        // invalid and no editor opens.
        const auto row = static_cast<int>(overview_->table().names().indexOf(pupil));
        const QModelIndex cell =
            overviewOrder_->mapFromSource(overview_->index(row, OverviewModel::Eleve));
        if (cell.isValid()) {
            overviewTable_->edit(cell);
        }
    });
    menu.addAction(QString::fromUtf8("Fermer l'élève «\u202f%1\u202f»").arg(pupil), this,
                   [this, pupil] { closePupil(pupil); });
    // indexAt takes viewport coordinates, so the menu's position is mapped from the viewport.
    menu.exec(overviewTable_->viewport()->mapToGlobal(at));
}

void BilanWindow::pickDateForms() {
    const QMap<QString, int> forms = chooseDateForms(*sources_->snapshot(), this);
    if (!forms.isEmpty()) {
        document_->undoStack()->push(new PickDateForms(*sources_, forms));
    }
}

} // namespace bilan
