#include "drill.h"
#include "fakes.h"
#include "generateur.h"
#include "tables.h"

#include <QTest>

#include <cstdlib>
#include <vector>

namespace {
struct Accepted {
    int i;
    int degre;
    int lecture; // clock reading in force when the note was accepted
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
    QTest::addColumn<int>("bas");
    QTest::addColumn<int>("haut");
    QTest::addColumn<int>("saut");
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
    QFETCH(int, bas);
    QFETCH(int, haut);
    QFETCH(int, saut);
    QFETCH(int, reference);
    FakeAffichage affichage;
    FakeHorloge horloge(36'000'000, 7, 1);
    drill::Drill d(affichage, horloge);
    d.demarrage();
    d.etat().cle = cle;
    d.etat().niveau = niveau;
    for (int exercice = 0; exercice < 300; ++exercice) {
        std::vector<int> dessinees;
        d.etat().reponses.fill(3);
        d.tirage([&](int i, int degre) {
            QCOMPARE(i, static_cast<int>(dessinees.size()) + 1);
            QCOMPARE(d.etat().solution[i], degre);
            dessinees.push_back(degre);
        });
        QCOMPARE(dessinees.size(), std::size_t(8));
        QCOMPARE(d.etat().solution[0], reference);
        for (int i = 1; i <= 8; ++i) {
            const int s = d.etat().solution[i];
            const int ecart = std::abs(s - d.etat().solution[i - 1]);
            QVERIFY2(s >= bas && s <= haut, qPrintable(QString("step %1").arg(s)));
            QVERIFY2(ecart >= 1 && ecart <= saut, qPrintable(QString("jump %1").arg(ecart)));
            QCOMPARE(d.etat().reponses[i], drill::VIDE);
        }
    }
}

// Guards against reseeding once per note instead of before every draw: with a clock that
// repeats each reading, a note drawn under the previous note's reading would repeat it.
void TestDrillGeneration::eachNoteWaitsForANewClockReading() {
    for (int repetitions : {1, 3, 50}) {
        FakeAffichage affichage;
        FakeHorloge horloge(1'000, 1, repetitions);
        drill::Drill d(affichage, horloge);
        d.demarrage();
        for (int cle : {0, 7}) {
            d.etat().cle = cle;
            for (const auto& niveau : drill::niveaux) {
                d.etat().niveau = niveau.valeur;
                std::vector<Accepted> acceptees;
                d.tirage([&](int i, int degre) {
                    acceptees.push_back({i, degre, horloge.derniere()});
                });
                for (std::size_t k = 1; k < acceptees.size(); ++k) {
                    QVERIFY(acceptees[k].lecture != acceptees[k - 1].lecture);
                    QVERIFY(acceptees[k].degre != acceptees[k - 1].degre);
                }
                // Replaying the readings with one reseed per draw gives the same notes.
                drill::Generateur g;
                g.reseed(static_cast<std::uint64_t>(acceptees.back().lecture));
                const drill::Famille f = drill::famille(cle, niveau.valeur);
                QCOMPARE(g.tire(f.taille) + f.decalage, acceptees.back().degre);
            }
        }
    }
}

// Guards against an off-by-one in N or in the offset that would make an edge step unreachable.
void TestDrillGeneration::everyStepOfTheRangeCanOccur() {
    FakeAffichage affichage;
    FakeHorloge horloge(5'000'000, 13, 1);
    drill::Drill d(affichage, horloge);
    d.demarrage();
    d.etat().cle = 7;
    d.etat().niveau = 7;
    std::vector<int> vus(32, 0);
    for (int exercice = 0; exercice < 400; ++exercice) {
        d.tirage([&](int, int degre) { ++vus.at(degre + 16); });
    }
    for (int k = 0; k < 32; ++k) {
        QVERIFY2(vus[k] > 0, qPrintable(QString("step %1 never drawn").arg(k - 16)));
    }
}

// Guards against a generator whose draws follow the seed: consecutive milliseconds would
// then give neighbouring notes.
void TestDrillGeneration::neighbouringSeedsGiveUnrelatedDraws() {
    constexpr int n = 10;
    constexpr int tirages = 100'000;
    std::vector<int> compte(n, 0);
    int voisins = 0;
    drill::Generateur g;
    int precedent = -1;
    for (int seed = 0; seed < tirages; ++seed) {
        g.reseed(static_cast<std::uint64_t>(seed));
        const int r = g.tire(n);
        ++compte[r];
        voisins += precedent >= 0 && std::abs(r - precedent) == 1;
        precedent = r;
    }
    for (int c : compte) {
        QVERIFY(std::abs(c - tirages / n) < tirages / n / 10);
    }
    // For independent uniform draws in [0, 10), |a - b| = 1 has probability 0.18.
    QVERIFY(std::abs(voisins / double(tirages) - 0.18) < 0.01);
}

QTEST_GUILESS_MAIN(TestDrillGeneration)
#include "test_drill_generation.moc"
