// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakes.h"
#include "generator.h"
#include "tables.h"

#include <QTest>

#include <cstdlib>
#include <vector>

namespace {
struct Accepted {
    int i;
    int degre;
    int reading; // clock reading in force when the note was accepted
};
} // namespace

class TestDrillGeneration : public QObject {
    Q_OBJECT
  private slots:
    void notesStayInRangeAndWithinTheJump_data();
    void notesStayInRangeAndWithinTheJump();
    void eachNoteWaitsForANewClockReading();
    void everyStepOfTheRangeCanOccur();
    void neighbouringSeedsGiveUnrelatedDraws();
};

// Guards against wrong draw sizes, offsets or jump limits in either family at any level.
void TestDrillGeneration::notesStayInRangeAndWithinTheJump_data() {
    QTest::addColumn<int>("cle");
    QTest::addColumn<int>("niveau");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("largestJump");
    QTest::addColumn<int>("reference");
    const int single[][4] = {
        {1, 2, 11, 2}, {2, 1, 12, 4}, {3, 0, 13, 6}, {5, -2, 15, 10}, {7, -4, 17, 14}};
    const int grand[][4] = {
        {1, -4, 3, 4}, {2, -6, 5, 8}, {3, -8, 7, 12}, {5, -12, 11, 20}, {7, -16, 15, 28}};
    for (const auto& r : single) {
        QTest::addRow("single staff, level %d", r[0]) << 2 << r[0] << r[1] << r[2] << r[3] << 6;
    }
    for (const auto& r : grand) {
        QTest::addRow("grand staff, level %d", r[0]) << 7 << r[0] << r[1] << r[2] << r[3] << 0;
    }
}

void TestDrillGeneration::notesStayInRangeAndWithinTheJump() {
    QFETCH(int, cle);
    QFETCH(int, niveau);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, largestJump);
    QFETCH(int, reference);
    DrillRig rig(FakeClock(36'000'000, 7, 1));
    drill::Drill& d = rig.drill;
    d.changeClef(cle);
    d.changeLevel(niveau);
    for (int exercise = 0; exercise < 300; ++exercise) {
        // Answers left from the last exercise, which the new one must empty.
        d.openAnswers();
        for (int i = 1; i <= 8; ++i) {
            d.ajouterep(3);
        }
        std::vector<int> drawn;
        d.startExercise([&](int i, int degre) {
            QCOMPARE(i, static_cast<int>(drawn.size()) + 1);
            QCOMPARE(d.etat().solution[i], degre);
            drawn.push_back(degre);
        });
        QCOMPARE(drawn.size(), std::size_t(8));
        QCOMPARE(d.etat().solution[0], reference);
        for (int i = 1; i <= 8; ++i) {
            const int s = d.etat().solution[i];
            const int jump = std::abs(s - d.etat().solution[i - 1]);
            QVERIFY2(s >= low && s <= high, qPrintable(QString("step %1").arg(s)));
            QVERIFY2(jump >= 1 && jump <= largestJump, qPrintable(QString("jump %1").arg(jump)));
            QCOMPARE(d.etat().reponses[i], drill::VIDE);
        }
    }
}

// Guards against reseeding once per note instead of before every draw: with a clock that
// repeats each reading, a note drawn under the previous note's reading would repeat it.
void TestDrillGeneration::eachNoteWaitsForANewClockReading() {
    for (int repeats : {1, 3, 50}) {
        DrillRig rig(FakeClock(1'000, 1, repeats));
        for (int cle : {0, 7}) {
            rig.drill.changeClef(cle);
            for (const auto& niveau : drill::niveaux) {
                rig.drill.changeLevel(niveau.niveau);
                std::vector<Accepted> accepted;
                rig.drill.startExercise([&](int i, int degre) {
                    accepted.push_back({i, degre, rig.clock.last()});
                });
                QCOMPARE(accepted.size(), std::size_t(8));
                for (std::size_t k = 1; k < accepted.size(); ++k) {
                    QVERIFY(accepted[k].reading != accepted[k - 1].reading);
                    QVERIFY(accepted[k].degre != accepted[k - 1].degre);
                }
            }
        }
    }
}

// Guards against an off-by-one in the draw size or in the offset that would make an edge
// step unreachable.
void TestDrillGeneration::everyStepOfTheRangeCanOccur() {
    DrillRig rig(FakeClock(5'000'000, 13, 1));
    rig.drill.changeClef(7);
    rig.drill.changeLevel(7);
    std::vector<int> seen(32, 0);
    for (int exercise = 0; exercise < 400; ++exercise) {
        rig.drill.startExercise([&](int, int degre) { ++seen.at(degre + 16); });
    }
    for (int k = 0; k < 32; ++k) {
        QVERIFY2(seen[k] > 0, qPrintable(QString("step %1 never drawn").arg(k - 16)));
    }
}

// Guards against a generator whose draws follow the seed: consecutive milliseconds would
// then give neighbouring notes.
void TestDrillGeneration::neighbouringSeedsGiveUnrelatedDraws() {
    constexpr int n = 10;
    constexpr int draws = 100'000;
    std::vector<int> counts(n, 0);
    int neighbours = 0;
    drill::Generator g;
    int previous = -1;
    for (int seed = 0; seed < draws; ++seed) {
        g.reseed(static_cast<std::uint64_t>(seed));
        const int r = g.draw(n);
        ++counts[r];
        neighbours += previous >= 0 && std::abs(r - previous) == 1;
        previous = r;
    }
    for (int c : counts) {
        QVERIFY(std::abs(c - draws / n) < draws / n / 10);
    }
    // For independent uniform draws in [0, 10), |a - b| = 1 has probability 0.18.
    QVERIFY(std::abs(neighbours / double(draws) - 0.18) < 0.01);
}

QTEST_GUILESS_MAIN(TestDrillGeneration)
#include "test_drill_generation.moc"
