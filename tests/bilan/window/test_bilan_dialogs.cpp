// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bilanwindow.h"
#include "qtfrench.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// What a file dialog showed when it came up.
struct DialogSeen {
    // Stays false when no file dialog was the active modal widget as the timer fired.
    bool shown = false;
    QString title;
    QString folder;
    QString name;
    QStringList labels;
};

// Matches the text exactly, mnemonic ampersand and ellipsis included; returns nullptr when nothing
// matches, and runDialog then triggers nothing, so shown stays false.
QAction* action(const QWidget& window, const QString& text) {
    for (QAction* a : window.findChildren<QAction*>()) {
        if (a->text() == text) {
            return a;
        }
    }
    return nullptr;
}

// Triggers `menuItem`, notes the file dialog it brings up, then lets `answer` end it.
DialogSeen runDialog(QAction* menuItem, const std::function<void(QFileDialog*)>& answer) {
    DialogSeen seen;
    // A zero timer fires only once an event loop runs. Queued before the trigger, it fires inside
    // the modal dialog's own loop, so it finds the dialog already up. Capturing seen by reference
    // holds because trigger() returns only after the dialog ends.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            return;
        }
        seen.shown = true;
        seen.title = dialog->windowTitle();
        seen.folder = dialog->directory().absolutePath();
        // The suggested name is the first selected file's name, without its folder.
        seen.name = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        // Only visible, non-empty labels are kept, so the translated field label can be looked
        // for.
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->isVisible() && !label->text().isEmpty()) {
                seen.labels << label->text();
            }
        }
        // answer must end the dialog, or trigger() does not return.
        answer(dialog);
    });
    if (menuItem) {
        menuItem->trigger();
    }
    return seen;
}

void typeAndAccept(QFileDialog* dialog, const QString& path) {
    // Finds the file name field of Qt's widget file dialog by its object name; Return then accepts
    // the dialog as the Save button would.
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    edit->setText(path);
    QTest::keyClick(edit, Qt::Key_Return);
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The menu texts must match the actions exactly, with their ampersand and ellipsis.
const QString csvItem = QString::fromUtf8("Exporter en &CSV…");
const QString pdfItem = QString::fromUtf8("Exporter en &PDF…");
const QString xlsxItem = QString::fromUtf8("Exporter en c&lasseur (.xlsx)…");
const QString openItem = QString::fromUtf8("&Ouvrir…");

} // namespace

class TestBilanDialogs : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void suggestsNameInDocuments_data();
    void suggestsNameInDocuments();
    void addsExtension_data();
    void addsExtension();
    void asksBeforeReplacingAnotherFile();
    void remembersFolder();

  private:
    QTemporaryDir home_;
    QString documents_;
    QStringList files_;
    QString classFolder_; // the same files in a class's folder
};

// The user's Documents and settings live in a home of the test's own.
void TestBilanDialogs::initTestCase() {
    // Qt's own dialog texts, such as the file name label and the Yes and No buttons, are expected
    // in French, so its translation must load.
    QVERIFY(display::loadQtFrench());
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // These are set before any window is built, so the Documents folder and the settings the
    // windows use live in the test's own home.
    qputenv("HOME", home_.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral(".config")).toUtf8());
    documents_ = home_.filePath(QStringLiteral("Documents"));
    QVERIFY(QDir().mkpath(documents_));
    for (const QString& name : {QStringLiteral("poste1.txt"), QStringLiteral("poste2.txt")}) {
        files_ << QStringLiteral(FIXTURES "/") + name;
    }
    // The class folder holds copies of the fixture files, and its name is expected in the
    // suggested file names.
    classFolder_ = home_.filePath(QStringLiteral("5B"));
    QVERIFY(QDir().mkpath(classFolder_));
    for (const QString& file : std::as_const(files_)) {
        QVERIFY(QFile::copy(file, classFolder_ + u'/' + QFileInfo(file).fileName()));
    }
}

void TestBilanDialogs::init() {
    // Cleared before each test, so a folder remembered in one test does not decide where the next
    // test's dialog opens.
    QSettings().clear();
}

void TestBilanDialogs::suggestsNameInDocuments_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("asClass");

    // The fixtures run from 2 October to 15 November 2024.
    QTest::newRow("CSV") << csvItem << "Exporter en CSV"
                         << QString::fromUtf8("Bilan 2024-10 à 2024-11.csv") << false;
    QTest::newRow("PDF") << pdfItem << "Exporter en PDF"
                         << QString::fromUtf8("Bilan 2024-10 à 2024-11.pdf") << false;
    // Opening a folder instead of separate files adds the folder's name to the suggested name.
    QTest::newRow("PDF of a class folder")
        << pdfItem << "Exporter en PDF" << QString::fromUtf8("Bilan 5B 2024-10 à 2024-11.pdf")
        << true;
    QTest::newRow("workbook of a class folder")
        << xlsxItem << "Exporter en classeur"
        << QString::fromUtf8("Bilan 5B 2024-10 à 2024-11.xlsx") << true;
}

// Guards against a save dialog that suggests no name, a name without its extension, starts in
// the folder the program was launched from, or shows Qt's texts in English.
void TestBilanDialogs::suggestsNameInDocuments() {
    QFETCH(QString, item);
    QFETCH(QString, title);
    QFETCH(QString, name);
    bilan::BilanWindow window;
    QFETCH(bool, asClass);
    window.open(asClass ? QStringList{classFolder_} : files_);

    // Rejecting the dialog leaves nothing written.
    const DialogSeen seen = runDialog(action(window, item), [](QFileDialog* d) { d->reject(); });
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.name, name);
    // The dialog must start in Documents, not in the folder the test runs from.
    QCOMPARE(seen.folder, documents_);
    QVERIFY2(seen.labels.contains(QStringLiteral("&Nom de fichier :")),
             qPrintable(seen.labels.join(u'|')));
}

void TestBilanDialogs::addsExtension_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");

    // The extension is added unless the name already ends in .csv in any case; a dot elsewhere in
    // the name does not count.
    QTest::newRow("no extension") << "classe-gui"
                                  << "classe-gui.csv";
    QTest::newRow("a dot in the name") << "lea.martin"
                                       << "lea.martin.csv";
    QTest::newRow("the extension in capitals") << "BILAN.CSV"
                                               << "BILAN.CSV";
}

// Guards against a file saved under the bare name the teacher typed, which no spreadsheet
// program then opens by a double click.
void TestBilanDialogs::addsExtension() {
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QTemporaryDir folder;
    bilan::BilanWindow window;
    window.open(files_);

    const DialogSeen seen = runDialog(
        action(window, csvItem), [&](QFileDialog* d) { typeAndAccept(d, folder.filePath(typed)); });
    QVERIFY(seen.shown);
    // Exactly one file is written, under the name with its extension.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{written});
    // The written file is checked for a "Date" text, so it holds the export and not just a name.
    QVERIFY(contents(folder.filePath(written)).contains("Date"));
}

// Guards against the added extension silently replacing a file the dialog never asked about.
void TestBilanDialogs::asksBeforeReplacingAnotherFile() {
    QTemporaryDir folder;
    const QString existing = folder.filePath(QStringLiteral("lea.martin.csv"));
    {
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("ancien");
    }
    bilan::BilanWindow window;
    window.open(files_);

    QString question;
    QStringList buttons;
    const DialogSeen seen = runDialog(action(window, csvItem), [&](QFileDialog* d) {
        // The question box comes up while the file dialog is being accepted. This second zero
        // timer, queued before the typing, fires inside the box's own loop.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                return;
            }
            question = box->text();
            for (const QAbstractButton* button : box->buttons()) {
                buttons << button->text();
            }
            // Answering No must leave the existing file's content untouched.
            box->button(QMessageBox::No)->click();
        });
        // The typed name has no extension, so the file dialog sees no clash. Only the window's own
        // check, once .csv is added, can ask about the existing file.
        typeAndAccept(d, folder.filePath(QStringLiteral("lea.martin")));
    });
    QVERIFY(seen.shown);
    QVERIFY2(question.contains(existing), qPrintable(question));
    // The question's buttons must be exactly Yes and No, in French.
    QCOMPARE(buttons, QStringList({QStringLiteral("&Oui"), QStringLiteral("&Non")}));
    QCOMPARE(contents(existing), QByteArray("ancien"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"lea.martin.csv"});
}

// Guards against dialogs that forget the folder the teacher chose, from one export to the next,
// in the open dialog, or in the next window.
void TestBilanDialogs::remembersFolder() {
    QTemporaryDir folder;
    {
        bilan::BilanWindow window;
        window.open(files_);
        QVERIFY(runDialog(action(window, csvItem), [&](QFileDialog* d) {
                    typeAndAccept(d, folder.filePath(QStringLiteral("bilan")));
                }).shown);
        QVERIFY(QFile::exists(folder.filePath(QStringLiteral("bilan.csv"))));
        const DialogSeen pdf =
            runDialog(action(window, pdfItem), [](QFileDialog* d) { d->reject(); });
        // The PDF dialog in the same window starts where the CSV was just saved.
        QCOMPARE(pdf.folder, folder.path());
    }
    // A new window, built after the first is gone, still starts both its export and open dialogs
    // in that folder, so the folder is kept in the settings rather than in the window.
    bilan::BilanWindow next;
    for (const QString& item : {csvItem, openItem}) {
        const DialogSeen seen = runDialog(action(next, item), [](QFileDialog* d) { d->reject(); });
        QVERIFY2(seen.shown, qPrintable(item));
        QCOMPARE(seen.folder, folder.path());
    }
}

QTEST_MAIN(TestBilanDialogs)
#include "test_bilan_dialogs.moc"
