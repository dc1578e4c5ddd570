// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bilanwindow.h"
#include "classdocument.h"
#include "classfile.h"
#include "filterbar.h"
#include "overviewmodel.h"
#include "recentclasses.h"
#include "tallymodel.h"
#include "testfiles.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <pwd.h>
#include <unistd.h>

namespace {

// Exercises of each pupil in the sessions table, by name.
QMap<QString, int> exercisesByPupil(bilan::BilanWindow& window) {
    QMap<QString, int> counts;
    bilan::TallyModel* model = window.model();
    for (int row = 0; row < model->rowCount(); ++row) {
        ++counts[model->index(row, bilan::TallyModel::Eleve).data().toString()];
    }
    return counts;
}

// In the order of the code points, whatever the locale's order of the snapshot.
QStringList pupilsOf(bilan::BilanWindow& window) {
    QStringList pupils = window.model()->snapshot()->pupils;
    pupils.sort();
    return pupils;
}

QStringList sortedNames(QStringList names) {
    names.sort();
    return names;
}

QAction* menuAction(bilan::BilanWindow& window, const QString& text) {
    for (QAction* menu : window.menuBar()->actions()) {
        for (QAction* action : menu->menu()->actions()) {
            if (action->text().remove(u'&').startsWith(text)) {
                return action;
            }
        }
    }
    return nullptr;
}

// Answers the next question about unsaved changes with `button`, and tells whether one came.
void answerNextQuestion(QObject* context, const QString& button, bool& asked) {
    asked = false;
    QTimer::singleShot(0, context, [button, &asked] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || box->objectName() != QLatin1String("saveQuestion")) {
            return;
        }
        asked = true;
        for (QAbstractButton* choice : box->buttons()) {
            if (choice->text() == button) {
                choice->click();
            }
        }
    });
}

// Chooses `text` in the class view's menu on the row of pupil `pupil`.
void chooseInOverview(bilan::BilanWindow& window, const QString& pupil, const QString& text) {
    QTableView* table = window.overviewTable();
    QModelIndex cell;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        if (table->model()->index(row, 0).data(Qt::EditRole) == pupil) {
            cell = table->model()->index(row, 0);
        }
    }
    QVERIFY2(cell.isValid(), qPrintable(pupil));
    bool chosen = false;
    QTimer::singleShot(0, &window, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(text)) {
                action->trigger();
                chosen = true;
            }
        }
        menu->close();
    });
    emit table->customContextMenuRequested(table->visualRect(cell).center());
    QVERIFY2(chosen, qPrintable(text));
}

// Renames pupil `pupil` in the class view, as F2 there does.
void renameInOverview(bilan::BilanWindow& window, const QString& pupil, const QString& name) {
    QTableView* table = window.overviewTable();
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        if (table->model()->index(row, 0).data(Qt::EditRole) == pupil) {
            table->setFocus();
            table->setCurrentIndex(table->model()->index(row, 0));
        }
    }
    QTest::keyClick(table, Qt::Key_F2);
    auto* editor = table->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor != nullptr);
    QCOMPARE(editor->text(), pupil);
    editor->setText(name); // keyClicks() types ASCII only
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(pupilsOf(window).contains(name));
}

// An account of this machine whose full name is not its login, with that name.
std::pair<QString, QString> namedAccount() {
    setpwent();
    while (const passwd* entry = getpwent()) {
        const QByteArray gecos(entry->pw_gecos);
        const QString login = QString::fromLocal8Bit(entry->pw_name);
        const QString name = QString::fromLocal8Bit(gecos.left(gecos.indexOf(','))).trimmed();
        if (!name.isEmpty() && name != login && !login.contains(u'.')) {
            endpwent();
            return {login, name};
        }
    }
    endpwent();
    return {};
}

} // namespace

class TestBilanDocument : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void askBeforeReplacing_data();
    void askBeforeReplacing();
    void classChosenInOpenReplaces_data();
    void classChosenInOpenReplaces();
    void savedAsAndReopened();
    void olderClassFile();
    void undoRename();
    void mergeUndone();
    void closeUndone_data();
    void closeUndone();
    void quitAsks();
    void filtersOfSavedClass();
    void thresholdsSavedWithClass();
    void failedSaveStaysModified();
    void recentWithoutDuplicates();
    void remembersLayout();

  private:
    // A class folder of poste1 and poste2, and its class file 6B.classe, saved clean.
    QString makeClass(const QString& name);

    QTemporaryDir home_;
    QTemporaryDir folder_;
};

void TestBilanDocument::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.filePath(QStringLiteral("config"))));
    qputenv("HOME", QFile::encodeName(home_.path()));
    QCoreApplication::setOrganizationName(QStringLiteral("lecture-cles"));
    QCoreApplication::setApplicationName(QStringLiteral("lecture-cles-bilan"));
}

void TestBilanDocument::init() {
    QVERIFY(QDir(home_.filePath(QStringLiteral("config"))).removeRecursively());
}

QString TestBilanDocument::makeClass(const QString& name) {
    const QString folder = folder_.filePath(name);
    QDir().mkpath(folder);
    QFile::copy(QStringLiteral(FIXTURES "/poste1.txt"), folder + QStringLiteral("/poste1.txt"));
    QFile::copy(QStringLiteral(FIXTURES "/poste2.txt"), folder + QStringLiteral("/poste2.txt"));
    bilan::Classe classe;
    classe.folders = {folder};
    const QString path = folder + u'/' + name + QStringLiteral(".classe");
    bilan::saveClass(classe, path);
    return path;
}

void TestBilanDocument::askBeforeReplacing_data() {
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<bool>("renameSaved");
    QTest::newRow("clean: not asked") << false << QString() << true << false;
    QTest::newRow("modified, saved") << true << QStringLiteral("Enregistrer") << true << true;
    QTest::newRow("modified, not saved")
        << true << QStringLiteral("Ne pas enregistrer") << true << false;
    QTest::newRow("modified, cancelled") << true << QStringLiteral("Annuler") << false << false;
}

// Guards against a class replaced by another without a question while it holds changes, a
// change lost on « Enregistrer », or a class left on « Annuler ».
void TestBilanDocument::askBeforeReplacing() {
    QFETCH(bool, modified);
    QFETCH(QString, answer);
    QFETCH(bool, replaced);
    QFETCH(bool, renameSaved);
    const QString first = makeClass(QStringLiteral("5B"));
    const QString second = makeClass(QStringLiteral("4C"));
    bilan::BilanWindow window;
    QVERIFY(window.replaceClass({first}));
    QCOMPARE(window.windowTitle(), QStringLiteral("5B[*]"));
    QVERIFY(!window.isWindowModified());
    if (modified) {
        renameInOverview(window, QStringLiteral("poste2"), QStringLiteral("Hugo"));
        QVERIFY(window.isWindowModified());
    }
    bool asked = false;
    answerNextQuestion(this, answer, asked);
    QCOMPARE(window.replaceClass({second}), replaced);
    QCOMPARE(asked, modified);
    QCOMPARE(window.document()->path(), replaced ? second : first);
    QCOMPARE(window.isWindowModified(), modified && !replaced);
    QCOMPARE(pupilsOf(window).contains(QStringLiteral("Hugo")), modified && !replaced);
    QCOMPARE(bilan::loadClass(first).classe.names.values().contains(QStringLiteral("Hugo")),
             renameSaved);
}

// Guards against a class file chosen in « Ouvrir… » whose files are mixed into the class open,
// which Ctrl+S would then write into the wrong class file.
void TestBilanDocument::classChosenInOpenReplaces_data() {
    QTest::addColumn<bool>("dropped");
    QTest::newRow("chosen in « Ouvrir… »") << false;
    QTest::newRow("dropped on the window") << true;
}

void TestBilanDocument::classChosenInOpenReplaces() {
    QFETCH(bool, dropped);
    const QString first = makeClass(dropped ? QStringLiteral("2C") : QStringLiteral("2A"));
    const QString second = makeClass(dropped ? QStringLiteral("2D") : QStringLiteral("2B"));
    bilan::BilanWindow window;
    QVERIFY(window.replaceClass({first}));
    if (dropped) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(second)});
        const QPoint at = window.rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.windowHandle(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.windowHandle(), &drop);
        QVERIFY(drop.isAccepted());
    } else {
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name->setText(second);
            QTest::keyClick(name, Qt::Key_Return);
        });
        menuAction(window, QString::fromUtf8("Ouvrir…"))->trigger();
    }
    QTRY_COMPARE(window.document()->path(), second);
    QCOMPARE(window.windowTitle(), QFileInfo(second).completeBaseName() + QStringLiteral("[*]"));
    QCOMPARE(window.model()->snapshot()->paths(),
             (QStringList{QFileInfo(second).absolutePath() + QStringLiteral("/poste1.txt"),
                          QFileInfo(second).absolutePath() + QStringLiteral("/poste2.txt")}));
    QVERIFY(!window.isWindowModified());
}

// Guards against a class saved under a new name that comes back with a pupil closed again, or
// with a name that came from an account lost once the accounts are not there to give it.
void TestBilanDocument::savedAsAndReopened() {
    const auto [login, fullName] = namedAccount();
    if (login.isEmpty()) {
        QSKIP("no account here has a full name other than its login");
    }
    const QString folder = folder_.filePath(QStringLiteral("comptes"));
    const QString accountFile =
        folder + u'/' + login + QString::fromUtf8("/Clavorine/Résultats.txt");
    QVERIFY(QDir().mkpath(QFileInfo(accountFile).absolutePath()));
    QVERIFY(QFile::copy(QStringLiteral(FIXTURES "/poste1.txt"), accountFile));
    QVERIFY(QFile::copy(QStringLiteral(FIXTURES "/poste2.txt"), folder + "/poste2.txt"));
    QVERIFY(QFile::copy(QStringLiteral(FIXTURES "/poste1.txt"), folder + "/poste3.txt"));

    bilan::BilanWindow window;
    QVERIFY(window.replaceClass({folder}));
    QCOMPARE(window.windowTitle(), QStringLiteral("Nouvelle classe[*]"));
    QCOMPARE(pupilsOf(window),
             sortedNames({fullName, QStringLiteral("poste2"), QStringLiteral("poste3")}));
    chooseInOverview(window, QStringLiteral("poste3"), QString::fromUtf8("Fermer l'élève"));
    QTRY_COMPARE(pupilsOf(window), sortedNames({fullName, QStringLiteral("poste2")}));
    QVERIFY(window.isWindowModified());

    // « Enregistrer » on a class never saved asks for a name, in the class's own folder.
    const QString path = folder + QStringLiteral("/3A.classe");
    bool offered = false;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        offered = QFileInfo(dialog->directory().absolutePath()) == QFileInfo(folder);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setText(QStringLiteral("3A"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    menuAction(window, QStringLiteral("Enregistrer"))->trigger();
    QVERIFY(offered);
    QCOMPARE(window.windowTitle(), QStringLiteral("3A[*]"));
    QVERIFY(!window.isWindowModified());

    const bilan::Classe saved = bilan::loadClass(path).classe;
    QCOMPARE(saved.names.value(accountFile), fullName);
    QCOMPARE(saved.closed, QStringList{folder + QStringLiteral("/poste3.txt")});

    // Read where the account is unknown: the class file alone gives the name.
    bilan::Classe elsewhere = saved;
    const QString ghost = folder + QString::fromUtf8("/zz.fantome/Clavorine/Résultats.txt");
    QVERIFY(QDir().mkpath(QFileInfo(ghost).absolutePath()));
    QVERIFY(QFile::rename(accountFile, ghost));
    elsewhere.names = {{ghost, saved.names.value(accountFile)}};
    QCOMPARE(bilan::saveClass(elsewhere, path), QString());
    bilan::BilanWindow reopened;
    QVERIFY(reopened.replaceClass({path}));
    QCOMPARE(pupilsOf(reopened), sortedNames({fullName, QStringLiteral("poste2")}));
}

// Guards against a class file written before closings were kept that no longer opens, or
// opens with its names or filters lost.
void TestBilanDocument::olderClassFile() {
    const QString folder = folder_.filePath(QStringLiteral("ancien"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(QStringLiteral(FIXTURES "/poste1.txt"), folder + "/poste1.txt"));
    QVERIFY(QFile::copy(QStringLiteral(FIXTURES "/poste2.txt"), folder + "/poste2.txt"));
    const QString path = folder + QStringLiteral("/6A.classe");
    QVERIFY(writeFile(path, QByteArray(R"({
    "dates": {},
    "dossiers": ["."],
    "eleves": {"poste2.txt": "Hugo Moreau"},
    "fichiers": [],
    "filtres": {"cle": 0},
    "format": "lecture-cles-bilan classe"
})")));
    bilan::BilanWindow window;
    QVERIFY(window.replaceClass({path}));
    QCOMPARE(pupilsOf(window),
             (QStringList{QStringLiteral("Hugo Moreau"), QStringLiteral("poste1")}));
    QCOMPARE(window.findChild<QComboBox*>(QStringLiteral("cle"))->currentIndex(), 1);
    QCOMPARE(window.windowTitle(), QStringLiteral("6A[*]"));
    QVERIFY(!window.isWindowModified());
}

// Guards against an undo that does not give a pupil's name back, a redo that does not rename
// again, or an undo back to the saved class that still marks it as changed.
void TestBilanDocument::undoRename() {
    bilan::BilanWindow window;
    QVERIFY(window.replaceClass({makeClass(QStringLiteral("5C"))}));
    QAction* undo = menuAction(window, QStringLiteral("Annuler"));
    QAction* redo = menuAction(window, QString::fromUtf8("Rétablir"));
    QVERIFY(undo && redo);
    QCOMPARE(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(redo->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    QVERIFY(!undo->isEnabled());

    renameInOverview(window, QStringLiteral("poste1"), QString::fromUtf8("Léa Martin"));
    QVERIFY(window.isWindowModified());
    QCOMPARE(undo->text(), QString::fromUtf8("Annuler le renommage de «\u202fposte1\u202f»"));
    undo->trigger();
    QCOMPARE(pupilsOf(window), (QStringList{QStringLiteral("poste1"), QStringLiteral("poste2")}));
    QVERIFY(!window.isWindowModified());
    redo->trigger();
    QCOMPARE(pupilsOf(window),
             (QStringList{QString::fromUtf8("Léa Martin"), QStringLiteral("poste2")}));
    QVERIFY(window.isWindowModified());
}

// Guards against a merge of two pupils by a rename that undo cannot part again, or parts with
// the exercises given to the wrong pupil.
void TestBilanDocument::mergeUndone() {
    bilan::BilanWindow window;
    QVERIFY(window.replaceClass({makeClass(QStringLiteral("5D"))}));
    const QMap<QString, int> before = exercisesByPupil(window);
    QCOMPARE(before.size(), 2);
    renameInOverview(window, QStringLiteral("poste2"), QStringLiteral("poste1"));
    QTRY_COMPARE(pupilsOf(window), QStringList{QStringLiteral("poste1")});
    QCOMPARE(exercisesByPupil(window).value(QStringLiteral("poste1")),
             before.value(QStringLiteral("poste1")) + before.value(QStringLiteral("poste2")));
    window.document()->undoStack()->undo();
    QCOMPARE(exercisesByPupil(window), before);
    QVERIFY(!window.isWindowModified());
}

void TestBilanDocument::closeUndone_data() {
    QTest::addColumn<bool>("inFolder");
    QTest::newRow("a file of the class folder") << true;
    QTest::newRow("a file opened by its name") << false;
}

// Guards against a pupil closed that undo does not bring back with their exercises, whether
// a class folder found the file or the teacher opened it.
void TestBilanDocument::closeUndone() {
    QFETCH(bool, inFolder);
    const QString classFile = makeClass(inFolder ? QStringLiteral("4A") : QStringLiteral("4B"));
    const QString folder = QFileInfo(classFile).absolutePath();
    bilan::BilanWindow window;
    if (inFolder) {
        QVERIFY(window.replaceClass({classFile}));
    } else {
        QVERIFY(window.replaceClass({}));
        window.open({folder + "/poste1.txt", folder + "/poste2.txt"});
    }
    const QMap<QString, int> before = exercisesByPupil(window);
    chooseInOverview(window, QStringLiteral("poste1"), QString::fromUtf8("Fermer l'élève"));
    QTRY_COMPARE(pupilsOf(window), QStringList{QStringLiteral("poste2")});
    window.document()->undoStack()->undo();
    QCOMPARE(exercisesByPupil(window), before);
    window.document()->undoStack()->redo();
    QCOMPARE(pupilsOf(window), QStringList{QStringLiteral("poste2")});
}

// Guards against a window that quits with changes without asking, or quits on « Annuler ».
void TestBilanDocument::quitAsks() {
    const QString path = makeClass(QStringLiteral("3B"));
    bilan::BilanWindow window;
    window.show();
    QVERIFY(window.replaceClass({path}));
    renameInOverview(window, QStringLiteral("poste1"), QStringLiteral("Hugo"));

    bool asked = false;
    answerNextQuestion(this, QStringLiteral("Annuler"), asked);
    menuAction(window, QStringLiteral("Quitter"))->trigger();
    QVERIFY(asked);
    QVERIFY(window.isVisible());
    QVERIFY(window.isWindowModified());

    answerNextQuestion(this, QStringLiteral("Enregistrer"), asked);
    QVERIFY(window.close());
    QVERIFY(asked);
    QVERIFY(bilan::loadClass(path).classe.names.values().contains(QStringLiteral("Hugo")));
}

// Guards against a saved class whose clef changed that quits without asking, one whose clef
// was put back that still asks, or a view never saved as a class that asks for its filters.
void TestBilanDocument::filtersOfSavedClass() {
    const QString path = makeClass(QStringLiteral("5E"));
    bilan::BilanWindow window;
    QVERIFY(window.replaceClass({path}));
    auto* cle = window.findChild<QComboBox*>(QStringLiteral("cle"));
    cle->setCurrentIndex(1);
    QVERIFY(window.isWindowModified());
    cle->setCurrentIndex(0);
    QVERIFY(!window.isWindowModified());

    QVERIFY(window.replaceClass({}));
    window.open({QFileInfo(path).absolutePath() + QStringLiteral("/poste1.txt")});
    cle->setCurrentIndex(1);
    QVERIFY(!window.isWindowModified());
}

// Guards against thresholds set for a class that leave it unmarked, so that quitting loses them,
// or that its file does not keep.
void TestBilanDocument::thresholdsSavedWithClass() {
    const QString path = makeClass(QStringLiteral("4D"));
    bilan::BilanWindow window;
    QVERIFY(window.replaceClass({path}));
    QVERIFY(!window.isWindowModified());
    QTimer::singleShot(0, this, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        const QList<QSpinBox*> boxes = dialog->findChildren<QSpinBox*>();
        QVERIFY(boxes.size() >= 3);
        boxes[0]->setValue(40);
        boxes[1]->setValue(60);
        boxes[2]->setValue(90);
        dialog->accept();
    });
    menuAction(window, QStringLiteral("Seuils et objectif"))->trigger();
    QVERIFY(window.isWindowModified());
    QCOMPARE(bilan::loadClass(path).classe.aims.seuils, (bilan::Seuils{50, 70, 85}));

    menuAction(window, QStringLiteral("Enregistrer"))->trigger();
    QVERIFY(!window.isWindowModified());
    QCOMPARE(bilan::loadClass(path).classe.aims.seuils, (bilan::Seuils{40, 60, 90}));
    bilan::BilanWindow reopened;
    QVERIFY(reopened.replaceClass({path}));
    QTimer::singleShot(0, this, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->findChildren<QSpinBox*>().value(2)->value(), 90);
        dialog->reject();
    });
    menuAction(reopened, QStringLiteral("Seuils et objectif"))->trigger();
    QVERIFY(!reopened.isWindowModified());
}

// Guards against a class not saved (its folder gone) that is then shown as saved, its
// changes lost on quitting.
void TestBilanDocument::failedSaveStaysModified() {
    bilan::BilanWindow window;
    QVERIFY(window.replaceClass({makeClass(QStringLiteral("3C"))}));
    renameInOverview(window, QStringLiteral("poste1"), QStringLiteral("Hugo"));
    const QString problem =
        window.saveClassAs(folder_.filePath(QStringLiteral("absent/3C.classe")));
    QVERIFY2(problem.contains(QStringLiteral("n'existe pas ou refuse l'écriture")),
             qPrintable(problem));
    QVERIFY(window.isWindowModified());
}

// Guards against one class listed twice for two paths that reach it, or a class given on the
// command line reopened at the next launch instead of the last one the teacher opened.
void TestBilanDocument::recentWithoutDuplicates() {
    const QString path = makeClass(QStringLiteral("6C"));
    const QString folder = QFileInfo(path).absolutePath();
    const QString link = folder_.filePath(QStringLiteral("lien-6C"));
    QVERIFY(QFile::link(folder, link));
    {
        bilan::BilanWindow window;
        QVERIFY(window.replaceClass({path}));
        QVERIFY(window.replaceClass({link + QStringLiteral("/6C.classe")}));
        QVERIFY(window.replaceClass({folder + QStringLiteral("/../6C/6C.classe")}));
    }
    QCOMPARE(bilan::recentClasses(), QStringList{QFileInfo(path).canonicalFilePath()});
    bilan::BilanWindow shown;
    QMenu* recent = menuAction(shown, QString::fromUtf8("Classes récentes"))->menu();
    emit recent->aboutToShow();
    QCOMPARE(recent->actions().size(), 1);
    QVERIFY2(recent->actions().front()->text().startsWith(QString::fromUtf8("6C — ")),
             qPrintable(recent->actions().front()->text()));

    bilan::BilanWindow given;
    given.open({makeClass(QStringLiteral("6D"))});
    QCOMPARE(given.windowTitle(), QStringLiteral("6D[*]"));
    bilan::BilanWindow launched;
    launched.openAtLaunch();
    QCOMPARE(launched.windowTitle(), QStringLiteral("6C[*]"));
}

// Guards against a window that forgets the size, the parts' sizes and the page the teacher left
// it with.
void TestBilanDocument::remembersLayout() {
    const QString path = makeClass(QStringLiteral("4D"));
    QList<int> classParts;
    QList<int> pupilParts;
    QSize size;
    {
        bilan::BilanWindow window;
        QVERIFY(window.replaceClass({path}));
        window.setWindowState(Qt::WindowNoState);
        window.resize(700, 560);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        size = window.size();
        auto* classSplit = window.findChild<QSplitter*>(QStringLiteral("classSplit"));
        classSplit->setSizes({400, 100});
        classParts = classSplit->sizes();
        window.pages()->setCurrentIndex(1);
        auto* pupilSplit = window.findChild<QSplitter*>(QStringLiteral("pupilSplit"));
        pupilSplit->setSizes({100, 500});
        pupilParts = pupilSplit->sizes();
        QVERIFY(window.close());
    }
    bilan::BilanWindow window;
    QVERIFY(window.replaceClass({path}));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(size.height(), 560); // not the screen's whole height, as a first launch takes
    QCOMPARE(window.size(), size);
    QCOMPARE(window.pages()->currentIndex(), 1);
    QCOMPARE(window.findChild<QSplitter*>(QStringLiteral("pupilSplit"))->sizes(), pupilParts);
    window.pages()->setCurrentIndex(0);
    QCOMPARE(window.findChild<QSplitter*>(QStringLiteral("classSplit"))->sizes(), classParts);
}

QTEST_MAIN(TestBilanDocument)
#include "test_bilan_document.moc"
