// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "emptylastsort.h"
#include "overviewmodel.h"

#include <QBrush>
#include <QFont>
#include <QTest>

namespace {

using Column = bilan::OverviewModel::Column;
constexpr int sol = bilan::OverviewModel::FirstClef + 0;
constexpr int ut3 = bilan::OverviewModel::FirstClef + 1;
constexpr int fa4 = bilan::OverviewModel::FirstClef + 2;
constexpr int solEtFa = bilan::OverviewModel::FirstClef + 7;

const QDate today(2026, 12, 17);

bilan::PupilRow pupil(std::int64_t exercises, int sessions, QDate last, bool stale, int cle,
                      bilan::LevelStanding niveau, std::optional<double> first,
                      std::optional<double> lastWeeks,
                      std::initializer_list<std::pair<int, double>> clefs) {
    bilan::PupilRow row;
    row.exercises = exercises;
    row.sessions = sessions;
    row.lastSession = last;
    row.judgedOn = today;
    row.stale = stale;
    row.cle = cle;
    row.niveau = niveau;
    row.firstWeeks = first;
    row.lastWeeks = lastWeeks;
    if (first && lastWeeks) {
        row.change = *lastWeeks - *first;
    }
    for (const auto& [clef, percent] : clefs) {
        row.perClef[static_cast<std::size_t>(clef)] = percent;
    }
    return row;
}

// Four pupils as the class overview gives them, in the pupils' order.
const QStringList names{QStringLiteral("Léa Martin"), QStringLiteral("Hugo Moreau"),
                        QStringLiteral("Nina Roux"), QStringLiteral("Émile Bonnet")};
std::vector<bilan::PupilRow> classe() {
    return {
        pupil(13, 4, QDate(2026, 12, 15), false, 0, {5, 5, true}, 75.0, 77.08,
              {{0, 80.2}, {1, 70}, {2, 50}, {7, 79.6}}),
        pupil(6, 2, QDate(2026, 11, 20), true, 1, {1, 1, true}, 75.0, 65.0, {{1, 80.0}}),
        pupil(0, 0, QDate(), true, -1, {}, {}, {}, {}),
        pupil(2, 1, QDate(2026, 12, 3), false, 7, {-1, 3, true}, {}, 100.0,
              {{0, 59.9}, {1, 59.4}, {7, 100}}),
    };
}

QColor background(const QAbstractItemModel& model, int row, int column) {
    const QVariant brush = model.index(row, column).data(Qt::BackgroundRole);
    return brush.isValid() ? brush.value<QBrush>().color() : QColor();
}

} // namespace

class TestBilanOverviewModel : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cells_data();
    void cells();
    void stale();
    void clefTitles();
    void sort_data();
    void sort();
    void reloadKeepsSelection();
};

void TestBilanOverviewModel::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

void TestBilanOverviewModel::cells_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("shade");

    const QColor none;
    const QColor red = bilan::shadeColour(bilan::Shade::Low);
    const QColor green = bilan::shadeColour(bilan::Shade::High);
    QTest::newRow("name") << 0 << int(Column::Eleve) << "Léa Martin" << none;
    QTest::newRow("exercises") << 0 << int(Column::Exercices) << "13" << none;
    QTest::newRow("sessions") << 0 << int(Column::Seances) << "4" << none;
    QTest::newRow("last session") << 0 << int(Column::DerniereSeance) << "15/12/2026" << none;
    // The filter's words for the clef, not the results lines' "SOL".
    QTest::newRow("clef") << 0 << int(Column::Cle) << "Clé de SOL" << none;
    QTest::newRow("level reached") << 0 << int(Column::NiveauAtteint) << "Difficile" << none;
    QTest::newRow("first weeks") << 0 << int(Column::PremieresSemaines) << "75\u00a0%" << none;
    QTest::newRow("last weeks") << 0 << int(Column::DernieresSemaines) << "77\u00a0%" << none;
    QTest::newRow("rise") << 0 << int(Column::Ecart) << "+2\u00a0pts" << none;
    QTest::newRow("fall") << 1 << int(Column::Ecart) << "-10\u00a0pts" << none;
    QTest::newRow("80.2 % green") << 0 << sol << "80\u00a0%" << green;
    QTest::newRow("79.6 % reads 80 %") << 0 << solEtFa << "80\u00a0%" << green;
    QTest::newRow("70 % plain") << 0 << ut3 << "70\u00a0%" << none;
    QTest::newRow("50 % red") << 0 << fa4 << "50\u00a0%" << red;
    QTest::newRow("exactly 80 % green") << 1 << ut3 << "80\u00a0%" << green;
    // 59.9 reads "60 %": coloured as it reads, not red beside a figure that is not under 60.
    QTest::newRow("59.9 % reads 60 %") << 3 << sol << "60\u00a0%" << none;
    QTest::newRow("59.4 % red") << 3 << ut3 << "59\u00a0%" << red;
    QTest::newRow("grand staff") << 3 << solEtFa << "100\u00a0%" << green;
    QTest::newRow("clef not practised") << 1 << sol << "" << none;
    QTest::newRow("no level reached")
        << 3 << int(Column::NiveauAtteint) << "en cours\u00a0: Moyen" << none;
    QTest::newRow("no tally") << 2 << int(Column::NiveauAtteint) << "" << none;
    QTest::newRow("no session") << 2 << int(Column::DerniereSeance) << "aucune" << none;
    QTest::newRow("no change without a start") << 3 << int(Column::Ecart) << "" << none;
}

// Guards against a cell showing another pupil's or another clef's figure, a rounded figure
// coloured by its rounding, and a shade on a cell the teacher should not read as good or bad.
void TestBilanOverviewModel::cells() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QColor, shade);
    bilan::OverviewModel model;
    model.show(classe(), names, today);
    QCOMPARE(model.index(row, column).data().toString(), text);
    QCOMPARE(background(model, row, column), shade);
}

// Guards against a pupil who stopped working left unmarked, or one who works marked.
void TestBilanOverviewModel::stale() {
    bilan::OverviewModel model;
    model.show(classe(), names, today);
    const auto last = [&](int row, int role) {
        return model.index(row, Column::DerniereSeance).data(role);
    };
    QCOMPARE(last(1, Qt::ToolTipRole).toString(), QStringLiteral("Aucune séance depuis 27 jours"));
    QVERIFY(last(1, Qt::FontRole).value<QFont>().bold());
    QCOMPARE(last(1, Qt::ForegroundRole).value<QBrush>().color(), QColor(0xc0, 0, 0));
    QCOMPARE(last(2, Qt::ToolTipRole).toString(), QStringLiteral("Aucune séance sur la période"));
    for (const int row : {0, 3}) {
        QVERIFY(!last(row, Qt::FontRole).isValid());
        QVERIFY(!last(row, Qt::ToolTipRole).isValid());
    }
    // A past term: the days counted to the class's last session in it, and said so.
    std::vector<bilan::PupilRow> past = classe();
    past[1].judgedOn = QDate(2026, 12, 10);
    model.show(past, names, today);
    QCOMPARE(last(1, Qt::ToolTipRole).toString(),
             QString::fromUtf8("Aucune séance dans les 20 jours avant la dernière séance de la "
                               "classe dans la période, le 10 décembre 2026"));
}

// Guards against clef columns named otherwise than the clef filter names them, so that the
// teacher cannot tell which column the filter « Clé de FA » matches.
void TestBilanOverviewModel::clefTitles() {
    bilan::OverviewModel model;
    const QString titles =
        QStringList{model.headerData(sol, Qt::Horizontal, Qt::DisplayRole).toString(),
                    model.headerData(fa4, Qt::Horizontal, Qt::DisplayRole).toString(),
                    model.headerData(solEtFa, Qt::Horizontal, Qt::DisplayRole).toString()}
            .join(u'|');
    QCOMPARE(titles, QString::fromUtf8("Clé de SOL|Clé de FA|Système SOL et FA"));
}

void TestBilanOverviewModel::sort_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QString>("expected");

    const auto up = Qt::AscendingOrder;
    const auto down = Qt::DescendingOrder;
    // É sorts with E, not after Z.
    QTest::newRow("names") << int(Column::Eleve) << up << "Émile Hugo Léa Nina";
    QTest::newRow("names down") << int(Column::Eleve) << down << "Nina Léa Hugo Émile";
    // As text, "13" would come before "2" and "6".
    QTest::newRow("exercises") << int(Column::Exercices) << up << "Nina Émile Hugo Léa";
    // As text, "20/11/2026" would come after "15/12/2026"; no session stays last.
    QTest::newRow("last session") << int(Column::DerniereSeance) << up << "Hugo Émile Léa Nina";
    QTest::newRow("last session down")
        << int(Column::DerniereSeance) << down << "Léa Émile Hugo Nina";
    // A level under way comes below every level reached.
    QTest::newRow("level") << int(Column::NiveauAtteint) << up << "Émile Hugo Léa Nina";
    QTest::newRow("level down") << int(Column::NiveauAtteint) << down << "Léa Hugo Émile Nina";
    QTest::newRow("change") << int(Column::Ecart) << up << "Hugo Léa Nina Émile";
    QTest::newRow("change down") << int(Column::Ecart) << down << "Léa Hugo Nina Émile";
    QTest::newRow("SOL") << sol << up << "Émile Léa Hugo Nina";
    QTest::newRow("SOL down") << sol << down << "Léa Émile Hugo Nina";
}

// Guards against numbers and dates sorted as text, and pupils without a figure sorted among
// the weakest or the best instead of last.
void TestBilanOverviewModel::sort() {
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QString, expected);
    bilan::OverviewModel model;
    model.show(classe(), names, today);
    bilan::EmptyLastSort sorted;
    sorted.setSourceModel(&model);
    sorted.setSortRole(bilan::OverviewModel::SortRole);
    sorted.sort(column, order);
    QStringList firstNames;
    for (int row = 0; row < sorted.rowCount(); ++row) {
        firstNames << sorted.index(row, Column::Eleve).data().toString().section(u' ', 0, 0);
    }
    QCOMPARE(firstNames.join(u' '), expected);
}

// Guards against new lines that reset the model, losing the pupils the teacher selected.
void TestBilanOverviewModel::reloadKeepsSelection() {
    bilan::OverviewModel model;
    model.show(classe(), names, today);
    const QPersistentModelIndex hugo = model.index(1, Column::Eleve);
    std::vector<bilan::PupilRow> more = classe();
    more[1].exercises = 7;
    model.show(more, names, today);
    QVERIFY(hugo.isValid());
    QCOMPARE(model.index(1, Column::Exercices).data().toString(), QStringLiteral("7"));
    model.show(classe(), names.mid(0, 3) << QStringLiteral("Autre"), today);
    QVERIFY(!hugo.isValid());
}

QTEST_MAIN(TestBilanOverviewModel)
#include "test_bilan_overviewmodel.moc"
