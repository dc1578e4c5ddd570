// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "formfixture.h"
#include "handlerboundary.h"

#include <QFile>
#include <QTest>

class TestHandlerBoundary : public QObject {
    Q_OBJECT

  private slots:
    void programTitle_data();
    void programTitle();
    void errorStopsTheHandlerAndShowsTheBox();
    void handlerWithoutErrorShowsNothing();
};

void TestHandlerBoundary::programTitle_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");

    QTest::newRow("plain") << "/usr/local/bin/lecture-cles"
                           << "lecture-cles";
    QTest::newRow("capital first kept, rest lowered") << "/opt/Lecture-CLES"
                                                      << "Lecture-cles";
    QTest::newRow("cut before the first full stop") << "/x/PROJECT1.EXE"
                                                    << "Project1";
    QTest::newRow("several full stops") << "/x/Lecture.cles.v2.bin"
                                        << "Lecture";
    QTest::newRow("folder with a full stop") << "/x.y/Prog"
                                             << "Prog";
    QTest::newRow("accented letters") << "/x/ÉCOLE"
                                      << "École";
}

// Guards against a box title that keeps the folder or the extension, or cases it wrongly.
void TestHandlerBoundary::programTitle() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(app::programTitle(path), title);
}

// Guards against an error crossing the event loop, the rest of the handler still running, or
// the box lacking the program's title or the full stop after the message. The close button's
// real handler throws there when the results file cannot be written.
void TestHandlerBoundary::errorStopsTheHandlerAndShowsTheBox() {
    FormFixture f;
    f.form().show();
    f.runExercise(8);
    QFile blocker(f.resultsFolder()); // a file where the results folder should be
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    f.click("BitBtn5");
    QVERIFY(f.form().isVisible()); // the window is closed only after the append
    QCOMPARE(f.errorBoxes.size(), 1);
    const QString box = f.errorBoxes.first();
    QVERIFY2(box.startsWith("test_handler_boundary|Ne peut créer le fichier "), qPrintable(box));
    QVERIFY2(box.endsWith("/Clavorine/Résultats.txt."), qPrintable(box));

    // The boundary stays usable: a second error is shown as well.
    f.click("BitBtn5");
    QCOMPARE(f.errorBoxes.size(), 2);
    QVERIFY(f.form().isVisible());
}

// Guards against a box shown for a handler that ran to its end.
void TestHandlerBoundary::handlerWithoutErrorShowsNothing() {
    int boxes = 0;
    const app::HandlerBoundary boundary("x", [&](const QString&, const QString&) { ++boxes; });
    int ran = 0;
    boundary.run([&] { ++ran; });
    QCOMPARE(ran, 1);
    QCOMPARE(boxes, 0);
}

QTEST_MAIN(TestHandlerBoundary)
#include "test_handler_boundary.moc"
