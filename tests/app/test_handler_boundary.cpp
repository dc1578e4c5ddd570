#include "handlerboundary.h"

#include <QTest>

#include <stdexcept>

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
// the box lacking its title or the full stop after the message.
void TestHandlerBoundary::errorStopsTheHandlerAndShowsTheBox() {
    QStringList boxes;
    const app::HandlerBoundary boundary(
        "Lecture-cles", [&](const QString& title, const QString& text) { boxes << title << text; });
    bool restRan = false;
    boundary.run([&] {
        throw std::runtime_error("Ne peut créer le fichier /home/élève/Clavorine/Résultats.txt");
        restRan = true;
    });
    QVERIFY(!restRan);
    QCOMPARE(boxes, QStringList({"Lecture-cles",
                                 "Ne peut créer le fichier /home/élève/Clavorine/Résultats.txt."}));

    // The boundary stays usable: a second error is shown as well.
    boundary.run([] { throw std::runtime_error("Erreur d'écriture dans le flux"); });
    QCOMPARE(boxes.last(), "Erreur d'écriture dans le flux.");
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

QTEST_GUILESS_MAIN(TestHandlerBoundary)
#include "test_handler_boundary.moc"
