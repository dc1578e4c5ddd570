// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "formfixture.h"

#include "imagecontrol.h"
#include "statustexts.h"
#include "tables.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {
const QString header = QStringLiteral("Résultat des tests");
const QString loggedPrefix = QStringLiteral("14/12/2024 16:05:31 Lecture de clés ");

// Names of the pictures among Image2 .. Image8 that show.
QStringList shownOverlays(app::TForm1& form) {
    QStringList shown;
    for (int i = 2; i <= 8; ++i) {
        if (form.findChild<staff::ImageControl*>(QStringLiteral("Image%1").arg(i))->isVisible()) {
            shown << QStringLiteral("Image%1").arg(i);
        }
    }
    return shown;
}

// Opens the real menu and, once it shows, clicks the entry `name` (if any) and closes the
// menu if it is still open; gives back what exec returned and where the menu stood.
struct RealMenu {
    QString name;
    QPoint shownAt;
    QAction* operator()(QMenu& menu, QPoint at) {
        QTimer::singleShot(0, &menu, [this, &menu] {
            shownAt = menu.pos();
            if (QAction* entry = menu.findChild<QAction*>(name)) {
                QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(entry).center());
            }
            QTimer::singleShot(0, &menu, [&menu] { menu.close(); });
        });
        return menu.exec(at);
    }
};
} // namespace

class TestSettingsMenu : public QObject {
    Q_OBJECT

  private slots:
    void menuEntries();
    void realMenu_data();
    void realMenu();
    void entryEffects_data();
    void entryEffects();
    void overlayOnScreen();
    void changeWithoutExerciseLogsNothing();
    void changeDuringAnExercise();
    void closing_data();
    void closing();
    void averageOnScreenAndInTheFile_data();
    void averageOnScreenAndInTheFile();
    void nothingRunsAfterClosing_data();
    void nothingRunsAfterClosing();
    void failedAppendKeepsEverything();
};

// Guards against a menu entry with the wrong caption, state or kind (separator, check mark).
void TestSettingsMenu::menuEntries() {
    FormFixture f;
    const auto* menu = f.form().findChild<QMenu*>("PopupMenu1");
    QVERIFY(menu);
    const QString hyphens(37, QLatin1Char('-'));
    const QStringList expected{"Clsdesoletfa1|Clé de SOL|1", "CldUt41|Clé de FA|1",
                               "CldUT42|Clé d'UT4|0",        "cldUT31|Clé d'UT3|0",
                               "CldUT11|Clé d'UT1|0",        "CldUT21|Clé d'UT2|0",
                               "CldeFA31|Clé de FA3|0",      "SystmeSOLetFA1|Système SOL et FA|0",
                               "N1|" + hyphens + "|1",       "Trsfacile1|Très facile|1",
                               "Facile1|Facile|0",           "Moyen1|Moyen|0",
                               "Difficile1|Difficile|0",     "Trsdifficile1|Très difficile|0",
                               "N3|" + hyphens + "|1",       "Barmezro1|Barème à zéro|1"};
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        QVERIFY(!action->isSeparator());
        QVERIFY(!action->isCheckable());
        QVERIFY(action->shortcut().isEmpty());
        entries << action->objectName() + '|' + action->text() + '|' +
                       QString::number(action->isEnabled());
    }
    QCOMPARE(entries, expected);
}

void TestSettingsMenu::realMenu_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("cle");
    QTest::addColumn<int>("niveau");

    QTest::newRow("Clé de FA") << "CldUt41" << 2 << 2;
    QTest::newRow("Très facile") << "Trsfacile1" << 0 << 1;
    QTest::newRow("disabled Clé d'UT4") << "CldUT42" << 0 << 2;
    QTest::newRow("disabled Moyen") << "Moyen1" << 0 << 2;
    QTest::newRow("hyphen line") << "N1" << 0 << 2;
    QTest::newRow("closed without a choice") << "" << 0 << 2;
}

// Guards against a menu that opens elsewhere than at screen (200, 270), lets a disabled
// entry be chosen, or runs no action for an enabled one.
void TestSettingsMenu::realMenu() {
    QFETCH(QString, entry);
    QFETCH(int, cle);
    QFETCH(int, niveau);

    FormFixture f;
    f.form().move(37, 11);
    f.form().show();
    RealMenu real{entry, {}};
    f.menuChooser = std::ref(real);
    f.click("Button1");
    QCOMPARE(real.shownAt, QPoint(200, 270));
    QCOMPARE(f.etat().cle, cle);
    QCOMPARE(f.etat().niveau, niveau);
}

void TestSettingsMenu::entryEffects_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("cle");
    QTest::addColumn<int>("niveau");
    QTest::addColumn<QString>("label12");
    QTest::addColumn<QStringList>("overlays");
    QTest::addColumn<bool>("resets");

    const QStringList none;
    QTest::newRow("Clé de SOL") << "Clsdesoletfa1" << 0 << 2 << "Facile" << none << true;
    QTest::newRow("Clé d'UT3") << "cldUT31" << 1 << 2 << "Facile" << QStringList{"Image4"} << true;
    QTest::newRow("Clé de FA") << "CldUt41" << 2 << 2 << "Facile" << QStringList{"Image2"} << true;
    QTest::newRow("Clé d'UT2") << "CldUT21" << 3 << 2 << "Facile" << QStringList{"Image5"} << true;
    QTest::newRow("Clé de FA3") << "CldeFA31" << 4 << 2 << "Facile" << QStringList{"Image7"}
                                << true;
    QTest::newRow("Clé d'UT1") << "CldUT11" << 5 << 2 << "Facile" << QStringList{"Image6"} << true;
    QTest::newRow("Clé d'UT4") << "CldUT42" << 6 << 2 << "Facile" << QStringList{"Image3"} << true;
    QTest::newRow("Système SOL et FA")
        << "SystmeSOLetFA1" << 7 << 2 << "Facile" << QStringList{"Image8"} << true;
    QTest::newRow("Très facile") << "Trsfacile1" << 0 << 1 << "Très facile" << none << true;
    QTest::newRow("Facile") << "Facile1" << 0 << 2 << "Facile" << none << true;
    QTest::newRow("Moyen") << "Moyen1" << 0 << 3 << "Difficulté moyenne " << none << true;
    QTest::newRow("Difficile") << "Difficile1" << 0 << 5 << "Difficile " << none << true;
    QTest::newRow("Très difficile")
        << "Trsdifficile1" << 0 << 7 << "Très difficile" << none << true;
    QTest::newRow("first hyphen line") << "N1" << 0 << 2 << "Facile" << none << false;
    QTest::newRow("second hyphen line") << "N3" << 0 << 2 << "Facile" << none << false;
    QTest::newRow("Barème à zéro") << "Barmezro1" << 0 << 2 << "Facile" << none << false;
}

// Guards against an entry bound to the wrong handler or value, a wrong picture left showing,
// a missing reset or log, and the hyphen lines or "Barème à zéro" doing anything. Disabled
// entries are chosen here all the same: their handlers stay bound.
void TestSettingsMenu::entryEffects() {
    QFETCH(QString, entry);
    QFETCH(int, cle);
    QFETCH(int, niveau);
    QFETCH(QString, label12);
    QFETCH(QStringList, overlays);
    QFETCH(bool, resets);

    FormFixture f;
    f.form().show();
    f.runExercise(6);
    f.chooseMenuEntry(entry);
    f.click("Button1");

    QCOMPARE(f.lastMenuPosition, QPoint(200, 270));
    QCOMPARE(f.etat().cle, cle);
    QCOMPARE(f.etat().niveau, niveau);
    QCOMPARE(f.text("Label12"), label12);
    QCOMPARE(shownOverlays(f.form()), overlays);
    QVERIFY(f.form().findChild<staff::ImageControl*>("Image1")->isVisible());
    QCOMPARE(f.text("Label3"), resets ? "Questions: 0" : "Questions: 1");
    QCOMPARE(f.text("Label4"), resets ? "Justes : 0" : "Justes : 6");
    QCOMPARE(f.text("Label8"), resets ? "Note  :" : "Moyenne:15");
    QCOMPARE(f.text("Label6").isEmpty(), resets);
    QCOMPARE(f.solutionRow().join(QString()).isEmpty(), resets);
    QCOMPARE(f.text("Label10"), app::answerPrompt); // a reset keeps the prompts
    QStringList expectedLines;
    if (resets) {
        expectedLines << header
                      << loggedPrefix + "en clé de SOL Facile , Questions: 1, Justes: 6, "
                                        "Fausses: 2, Note: 15";
    }
    QCOMPARE(f.resultLines(), expectedLines);
}

// Guards against an overlay or grand staff that does not show on screen, or a single staff
// that does not come back: one pixel in the knob of Image1's treble clef, one on the grand
// staff's lower staff.
void TestSettingsMenu::overlayOnScreen() {
    FormFixture f;
    f.form().show();
    const QPoint knob(76, 96);
    QCOMPARE(f.form().grab().toImage().pixelColor(knob), QColor(Qt::black));
    f.form().CldUt41Click();
    QCOMPARE(f.form().grab().toImage().pixelColor(knob), QColor(Qt::white));
    const QPoint lowerStaffLine(300, 102);
    f.form().SystmeSOLetFA1Click();
    QCOMPARE(f.form().grab().toImage().pixelColor(lowerStaffLine), QColor(Qt::black));
    f.form().Clsdesoletfa1Click();
    QCOMPARE(f.form().grab().toImage().pixelColor(knob), QColor(Qt::black));
    QCOMPARE(f.form().grab().toImage().pixelColor(lowerStaffLine), QColor(Qt::white));
}

// Guards against a change logging a tally with no exercise in it, and against a line that
// describes the new settings instead of those the tally was made under.
void TestSettingsMenu::changeWithoutExerciseLogsNothing() {
    FormFixture f;
    f.form().Trsfacile1Click();
    QVERIFY(f.resultLines().isEmpty());
    QCOMPARE(f.text("Label12"), "Très facile");

    f.runExercise(8);
    f.runExercise(4);
    f.form().CldUt41Click();
    f.form().Clsdesoletfa1Click();
    QCOMPARE(f.resultLines(),
             QStringList({header, loggedPrefix + "en clé de SOL Très facile , Questions: 2, "
                                                 "Justes: 12, Fausses: 4, Note: 15"}));
}

// Guards against a change during an exercise losing its count from the log or leaving the
// exercise running.
void TestSettingsMenu::changeDuringAnExercise() {
    FormFixture f;
    f.click("BitBtn1");
    f.answerRight(1);
    f.form().Moyen1Click();
    QCOMPARE(f.resultLines().value(1),
             loggedPrefix + "en clé de SOL Facile , Questions: 1, Justes: 0, Fausses: 0, "
                            "Pas de notation");
    QVERIFY(!f.etat().encours);
    QCOMPARE(f.answerRow(), QStringList(8, QString()));
    QVERIFY(!f.button("BitBtn1")->isHidden());
    f.click("Button2");
    QCOMPARE(f.answerRow(), QStringList(8, QString()));
}

void TestSettingsMenu::closing_data() {
    QTest::addColumn<int>("exercises");
    QTest::addColumn<bool>("closeButton");
    QTest::addColumn<int>("lines");

    QTest::newRow("close button after an exercise") << 1 << true << 2;
    QTest::newRow("close button, nothing started") << 0 << true << 0;
    QTest::newRow("window system close after an exercise") << 1 << false << 0;
}

// Guards against closing without logging through the close button, logging an empty tally,
// or logging when the window system closes the window.
void TestSettingsMenu::closing() {
    QFETCH(int, exercises);
    QFETCH(bool, closeButton);
    QFETCH(int, lines);

    FormFixture f;
    f.form().show();
    for (int i = 0; i < exercises; ++i) {
        f.runExercise(8);
    }
    if (closeButton) {
        f.click("BitBtn5");
    } else {
        f.form().close();
    }
    QVERIFY(!f.form().isVisible());
    QCOMPARE(f.resultLines().size(), lines);
    QCOMPARE(f.programEnds, 1);
}

void TestSettingsMenu::averageOnScreenAndInTheFile_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("onScreen");
    QTest::addColumn<QString>("inTheFile");

    QTest::newRow("French comma") << QLocale(QLocale::French, QLocale::France) << "Moyenne:1,25"
                                  << ", Note: 1,25";
    QTest::newRow("English point")
        << QLocale(QLocale::English, QLocale::UnitedStates) << "Moyenne:1.25"
        << ", Note: 1.25";
    QTest::newRow("Egyptian Arabic sign, a point in the file")
        << QLocale(QLocale::Arabic, QLocale::Egypt) << QStringLiteral("Moyenne:1\u066b25")
        << ", Note: 1.25";
}

// Guards against the file's average losing its decimal sign to a "?" where the code page
// lacks the locale's, and against the screen giving up the locale's sign for the file's sake.
void TestSettingsMenu::averageOnScreenAndInTheFile() {
    QFETCH(QLocale, locale);
    QFETCH(QString, onScreen);
    QFETCH(QString, inTheFile);

    FormFixture f(locale);
    f.form().show();
    f.runExercise(1);
    f.runExercise(0);
    QCOMPARE(f.text("Label8"), onScreen);
    f.click("BitBtn5");
    QCOMPARE(f.resultLines().size(), 2);
    QVERIFY2(f.resultLines().last().endsWith(inTheFile), qPrintable(f.resultLines().last()));
}

void TestSettingsMenu::nothingRunsAfterClosing_data() {
    QTest::addColumn<bool>("closeButton"); // false: the window system closes the window
    QTest::addColumn<QStringList>("queuedAfter");

    const QStringList everything{"Button1", "BitBtn5", "Button10", "Button2", "Button9"};
    QTest::newRow("close button, then the settings button") << true << QStringList{"Button1"};
    QTest::newRow("close button twice") << true << QStringList{"BitBtn5"};
    QTest::newRow("close button, then every other button") << true << everything;
    QTest::newRow("window system close, then every button") << false << everything;
}

// Guards against handlers still running once the window has closed at a processing point: a
// settings menu opening on its own and logging the tally a second time, a second close
// logging again, answers or a grading after the end, or a program that never ends.
void TestSettingsMenu::nothingRunsAfterClosing() {
    QFETCH(bool, closeButton);
    QFETCH(QStringList, queuedAfter);

    FormFixture f;
    f.form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.form()));
    f.runExercise(8);
    f.chooseMenuEntry("CldUt41");
    bool menuOpened = false;
    f.menuChooser = [&](QMenu& menu, QPoint) {
        menuOpened = true;
        return menu.findChild<QAction*>("CldUt41");
    };
    f.duringPause = [&] {
        if (closeButton) {
            postClick(f.button("BitBtn5"));
        } else {
            QCoreApplication::postEvent(f.form().windowHandle(), new QCloseEvent);
        }
        for (const QString& name : queuedAfter) {
            postClick(f.button(qPrintable(name)));
        }
        f.duringPause = nullptr;
    };
    f.click("BitBtn1");

    QVERIFY(!f.form().isVisible());
    QCOMPARE(f.programEnds, 1);
    QVERIFY(!menuOpened);
    QCOMPARE(f.resultLines().size(), closeButton ? 2 : 0);
    // The exercise running at the close was neither answered nor graded.
    QCOMPARE(f.etat().questions, 2);
    QCOMPARE(f.etat().justes + f.etat().fausses, 8);
    QCOMPARE(f.etat().reponses[1], int(drill::VIDE));

    // Presses that come later still find nothing to run.
    for (const QString& name : queuedAfter) {
        postClick(f.button(qPrintable(name)));
    }
    QCoreApplication::processEvents();
    QCOMPARE(f.programEnds, 1);
    QVERIFY(!menuOpened);
    QCOMPARE(f.resultLines().size(), closeButton ? 2 : 0);
}

// Guards against a failed append that still changes the settings, resets the tally or closes
// the window, and against a failure shown with the wrong title or text.
void TestSettingsMenu::failedAppendKeepsEverything() {
    FormFixture f;
    f.form().show();
    f.runExercise(7);
    // A file where the results folder should be: neither folder nor file can be created.
    QFile blocker(f.resultsFolder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    f.chooseMenuEntry("CldUt41");
    f.click("Button1");
    f.chooseMenuEntry("Trsfacile1");
    f.click("Button1");
    f.click("BitBtn5");

    QCOMPARE(f.errorBoxes.size(), 3);
    const QString box = f.errorBoxes.first();
    QVERIFY2(box.startsWith("test_settings_menu|Ne peut créer le fichier "), qPrintable(box));
    QVERIFY2(box.endsWith("Résultats.txt."), qPrintable(box));
    QVERIFY(f.form().isVisible());
    QCOMPARE(f.etat().cle, 0);
    QCOMPARE(f.etat().niveau, 2);
    QCOMPARE(f.text("Label12"), "Facile");
    QCOMPARE(shownOverlays(f.form()), QStringList());
    QCOMPARE(f.text("Label3"), "Questions: 1");
    QCOMPARE(f.text("Label8"), "Moyenne:17,5");
    QCOMPARE(f.text("Label6"), "Note pour cet exercice: 17,5 /20");

    // The next close tries again, and succeeds once the folder can be made.
    QVERIFY(QFile::remove(f.resultsFolder()));
    f.click("BitBtn5");
    QVERIFY(!f.form().isVisible());
    QCOMPARE(f.resultLines().size(), 2);
}

QTEST_MAIN(TestSettingsMenu)
#include "test_settings_menu.moc"
