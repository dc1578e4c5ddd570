// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bilanwindow.h"
#include "calendarview.h"
#include "charts.h"
#include "classdocument.h"
#include "classfile.h"
#include "filterbar.h"
#include "nativepath.h"
#include "overviewmodel.h"
#include "periods.h"
#include "printpreview.h"
#include "pupilpage.h"
#include "tallymodel.h"
#include "testfiles.h"

#include <QAbstractBarSeries>
#include <QAbstractSeries>
#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScatterSeries>
#include <QScopeGuard>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Screen pixels of exactly `colour` inside `area`, as the X server shows them.
int inkOf(const QImage& screen, const QRect& area, QColor colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += screen.pixel(x, y) == colour.rgb();
        }
    }
    return count;
}

// The clefs the progress chart draws: one trend line each.
QStringList clefsDrawn(QChartView* view) {
    QStringList names;
    for (const QAbstractSeries* series : view->chart()->series()) {
        if (qobject_cast<const QLineSeries*>(series) &&
            !qobject_cast<const QScatterSeries*>(series)) {
            names << series->name();
        }
    }
    return names;
}

// The row numbers chosen in a table, in the order shown.
QList<int> chosenRows(QTableView* table) {
    QList<int> rows;
    for (const QModelIndex& index : table->selectionModel()->selectedRows()) {
        rows << index.row();
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The chart's plot area on the screen, without its legend.
QRect plotOnScreen(QChartView* view) {
    const QRectF plot = view->chart()->plotArea();
    const QPoint topLeft = view->viewport()->mapToGlobal(
        view->mapFromScene(view->chart()->mapToScene(plot.topLeft())));
    return QRect(topLeft, plot.size().toSize());
}

void append(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A SOL exercise of 8 notes on day `day` of November 2024.
QByteArray solLine(int day, int justes) {
    return QStringLiteral("%1/11/2024 10:00:00 Lecture de cl\u00e9s en cl\u00e9 de SOL "
                          "Tr\u00e8s facile , Questions: 1, Justes: %2, Fausses: %3, Note: %4\r\n")
        .arg(day)
        .arg(justes)
        .arg(8 - justes)
        .arg(justes * 20 / 8)
        .toLatin1();
}

const QByteArray faLine("16/11/2024 10:00:00 Lecture de cl\xE9s en cl\xE9 de FA4 Tr\xE8s facile , "
                        "Questions: 1, Justes: 8, Fausses: 0, Note: 20\r\n");

} // namespace

class TestBilanWindow : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void showsSeries();
    void keepsFiltersOnReload();
    void missingFile();
    void ambiguousDates();
    void overview();
    void renameInPlace();
    void classSavedAndReopened();
    void filterOnePupil_data();
    void filterOnePupil();
    void menuOutlivesNewFile();
    void dateDialogOutlivesGoneFile();
    void pickedFormKeptInClassFile();
    void boundedNotices();
    void nonUtf8Class();
    void pupilPage();
    void sessionsPage();
    void dropAnywhere_data();
    void dropAnywhere();

  private:
    QTemporaryDir folder_;
    QString poste1_;
    QString poste2_;
};

void TestBilanWindow::initTestCase() {
    // What a window remembers stays in the test's own folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder_.filePath(QStringLiteral("config"))));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    poste1_ = folder_.filePath(QStringLiteral("poste1.txt"));
    poste2_ = folder_.filePath(QStringLiteral("poste2.txt"));
    QVERIFY(QFile::copy(QStringLiteral(FIXTURES "/poste1.txt"), poste1_));
    QVERIFY(QFile::copy(QStringLiteral(FIXTURES "/poste2.txt"), poste2_));
}

// Guards against a window that opens the files but draws no series, or the wrong clefs.
void TestBilanWindow::showsSeries() {
    bilan::BilanWindow window;
    window.open({poste1_, poste2_});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(200);

    // Two files, two pupils, none chosen: the class's mean, not a line through the pupils.
    QCOMPARE(window.progressView()->chart()->title(),
             QStringLiteral("Moyenne de la classe par jour"));
    QCOMPARE(clefsDrawn(window.progressView()),
             QStringList({QString::fromUtf8("Clé de SOL"), QString::fromUtf8("Clé d'UT3"),
                          QString::fromUtf8("Clé de FA"), QString::fromUtf8("Système SOL et FA")}));
    QCOMPARE(window.model()->rowCount(), 48 + 24);
    // One bar set per level found, one bar per clef: SOL, UT3, FA, grand staff.
    const auto* bars =
        qobject_cast<QAbstractBarSeries*>(window.percentView()->chart()->series().value(0));
    QVERIFY(bars);
    QStringList levels;
    for (const QBarSet* set : bars->barSets()) {
        levels << set->label();
    }
    QCOMPARE(levels, QStringList({QString::fromUtf8("Très facile"), QStringLiteral("Facile"),
                                  QStringLiteral("Moyen")}));
    QCOMPARE(bars->barSets().at(1)->at(0), 100.0 * 453 / (453 + 179)); // poste1's SOL, Facile

    const QImage screen =
        window.screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    const QRect plot = plotOnScreen(window.progressView());
    for (const int cle : {0, 1, 2, 7}) {
        QVERIFY2(inkOf(screen, plot, bilan::clefColour(cle)) > 200,
                 qPrintable(QString::number(cle)));
    }
    for (const int cle : {3, 4, 5, 6}) {
        QCOMPARE(inkOf(screen, plot, bilan::clefColour(cle)), 0);
    }
}

// Guards against a line the drill adds that never shows, or that resets the teacher's filters.
void TestBilanWindow::keepsFiltersOnReload() {
    bilan::BilanWindow window;
    window.open({poste1_, poste2_});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* source = window.findChild<QComboBox*>(QStringLiteral("pupil"));
    auto* cle = window.findChild<QComboBox*>(QStringLiteral("cle"));
    source->setCurrentIndex(1); // poste1
    cle->setCurrentIndex(cle->findText(QString::fromUtf8("Clé de FA")));
    const int before = window.model()->rowCount();
    QCOMPARE(before, 16);

    append(poste1_, faLine + "une ligne de trop\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(window.model()->rowCount(), before + 1, 1000);
    QCOMPARE(source->currentText(), QStringLiteral("poste1"));
    QCOMPARE(cle->currentText(), QString::fromUtf8("Clé de FA"));
    QCOMPARE(clefsDrawn(window.progressView()), QStringList{QString::fromUtf8("Clé de FA")});
    auto* unread = window.findChild<QPushButton*>(QStringLiteral("unread"));
    QVERIFY(unread->isVisible());
    QCOMPARE(unread->text(), QStringLiteral("1 ligne non reconnue"));
}

// Guards against an empty view that does not say where the results will appear.
void TestBilanWindow::missingFile() {
    bilan::BilanWindow window;
    const QString missing = folder_.filePath(QStringLiteral("absent.txt"));
    window.open({missing});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* notice = window.findChild<QLabel*>(QStringLiteral("notice"));
    QVERIFY(notice->isVisible());
    QVERIFY2(notice->text().contains(missing), qPrintable(notice->text()));
    QCOMPARE(window.model()->rowCount(), 0);
    QVERIFY(!QFile::exists(missing));
}

// Guards against a file whose dates read both day first and month first shown one way
// without a word, or a teacher's choice of form that does not read the file again.
void TestBilanWindow::ambiguousDates() {
    const QString path = folder_.filePath(QStringLiteral("ambigu.txt"));
    append(path, "2/1/26 10:00:00 AM Lecture de cl\xE9s en cl\xE9 de SOL Facile , Questions: 1, "
                 "Justes: 8, Fausses: 0, Note: 20\r\n"
                 "3/1/26 9:00:00 AM Lecture de cl\xE9s en cl\xE9 de SOL Facile , Questions: 1, "
                 "Justes: 8, Fausses: 0, Note: 20\r\n");
    bilan::BilanWindow window;
    window.open({path});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* notice = window.findChild<QLabel*>(QStringLiteral("notice"));
    QVERIFY2(notice->text().contains(QString::fromUtf8("se lisent de plusieurs façons")),
             qPrintable(notice->text()));
    const auto firstDate = [&] {
        return window.model()
            ->data(window.model()->index(0, bilan::TallyModel::Date), Qt::DisplayRole)
            .toString();
    };
    QCOMPARE(firstDate(), QStringLiteral("02/01/2026 10:00:00"));

    // The dialog's second choice: month first.
    QTimer::singleShot(0, this, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto* combo = dialog->findChild<QComboBox*>();
        QCOMPARE(combo->count(), 2);
        combo->setCurrentIndex(1);
        dialog->accept();
    });
    auto* dateForms = window.findChild<QPushButton*>(QStringLiteral("dateForms"));
    QVERIFY(dateForms->isVisible());
    dateForms->click();
    QCOMPARE(firstDate(), QStringLiteral("01/02/2026 10:00:00"));
    QVERIFY(notice->isHidden());
}

// Guards against an overview missing from the screen or without its colours, and a chart point
// that does not lead to its pupil.
void TestBilanWindow::overview() {
    const QString lea = folder_.filePath(QString::fromUtf8("Léa Martin.txt"));
    const QString hugo = folder_.filePath(QStringLiteral("Hugo Moreau"));
    append(lea, solLine(16, 8) + solLine(18, 8));  // 100 %: green
    append(hugo, solLine(16, 2) + solLine(18, 2)); // 25 %: red
    bilan::BilanWindow window;
    window.open({lea, hugo});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTableView* table = window.overviewTable();
    QVERIFY(table->isVisible());
    QCOMPARE(table->model()->rowCount(), 2);
    QCOMPARE(table->model()->index(0, bilan::OverviewModel::Eleve).data().toString(),
             QStringLiteral("Hugo Moreau"));
    // The clefs come after the week's and the school report's columns.
    table->scrollTo(table->model()->index(0, bilan::OverviewModel::FirstClef));
    QTest::qWait(200);

    const QImage screen =
        window.screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    const auto shown = [&](int row) {
        const QRect cell =
            table->visualRect(table->model()->index(row, bilan::OverviewModel::FirstClef));
        return QColor(screen.pixel(
            table->viewport()->mapToGlobal(QPoint(cell.left() + 3, cell.center().y()))));
    };
    QCOMPARE(shown(0), bilan::shadeColour(bilan::Shade::Low));
    QCOMPARE(shown(1), bilan::shadeColour(bilan::Shade::High));

    // Both chosen, each pupil's points show; a click on Hugo's chooses him alone.
    table->selectAll();
    QCOMPARE(window.progressView()->chart()->title(),
             QString::fromUtf8("Progression de Hugo Moreau et Léa Martin"));
    QChart* chart = window.progressView()->chart();
    QScatterSeries* hugoPoints = nullptr;
    for (QAbstractSeries* series : chart->series()) {
        auto* points = qobject_cast<QScatterSeries*>(series);
        if (points && !points->points().isEmpty()) {
            hugoPoints = points;
        }
    }
    QVERIFY(hugoPoints);
    QPointF hugoFirst;
    for (const QPointF& point : hugoPoints->points()) {
        if (point.y() == 25) {
            hugoFirst = point;
        }
    }
    QCOMPARE(hugoFirst.y(), 25.0);
    const QPoint at = window.progressView()->mapFromScene(
        chart->mapToScene(chart->mapToPosition(hugoFirst, hugoPoints)));
    QTest::mouseMove(window.progressView()->viewport(), at);
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY2(QToolTip::text().startsWith(QStringLiteral("Hugo Moreau\n")) &&
                 QToolTip::text().contains(QStringLiteral("Très facile\n1 exercice · 25\u00a0%")),
             qPrintable(QToolTip::text()));
    QTest::mouseClick(window.progressView()->viewport(), Qt::LeftButton, {}, at);
    QTRY_COMPARE(chosenRows(table), QList<int>{0});
    QCOMPARE(window.progressView()->chart()->title(), QStringLiteral("Progression de Hugo Moreau"));
    QCOMPARE(window.model()->rowCount(), 2);
}

// Guards against a pupil's name that F2 cannot edit, or two pupils given one name that stay
// apart in the table and the filter.
void TestBilanWindow::renameInPlace() {
    bilan::BilanWindow window;
    window.open({poste1_, poste2_});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* table = window.findChild<QTableView*>();
    auto* pupil = window.findChild<QComboBox*>(QStringLiteral("pupil"));
    QCOMPARE(pupil->count(), 3);
    const int rows = window.model()->rowCount();
    int row = 0;
    while (window.model()->index(row, bilan::TallyModel::Eleve).data() != "poste2") {
        ++row;
    }
    const QModelIndex cell = window.model()->index(row, bilan::TallyModel::Eleve);
    QVERIFY(cell.data(Qt::ToolTipRole).toString().endsWith(QStringLiteral("poste2.txt")));
    table->setFocus();
    table->setCurrentIndex(cell);
    QTest::keyClick(table, Qt::Key_F2);
    QTRY_VERIFY(table->viewport()->findChild<QLineEdit*>() != nullptr);
    auto* editor = table->viewport()->findChild<QLineEdit*>();
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("poste1"));
    QTest::keyClick(editor, Qt::Key_Return);

    QTRY_COMPARE_WITH_TIMEOUT(pupil->count(), 2, 1000);
    QCOMPARE(pupil->itemText(1), QStringLiteral("poste1"));
    QCOMPARE(window.model()->rowCount(), rows);
    for (int r = 0; r < rows; ++r) {
        QCOMPARE(window.model()->index(r, bilan::TallyModel::Eleve).data().toString(),
                 QStringLiteral("poste1"));
    }
}

// Guards against a class saved from the window that comes back without its filters, its names
// or its rows.
void TestBilanWindow::classSavedAndReopened() {
    QTemporaryDir classe;
    QVERIFY(QFile::copy(poste1_, classe.filePath(QStringLiteral("poste1.txt"))));
    const QString path = classe.filePath(QStringLiteral("6B.classe"));
    QStringList pupils;
    int rows = 0;
    {
        bilan::BilanWindow window;
        window.open({classe.path(), poste2_});
        auto* cle = window.findChild<QComboBox*>(QStringLiteral("cle"));
        cle->setCurrentIndex(cle->findText(QString::fromUtf8("Clé de FA")));
        window.model()->setData(window.model()->index(0, bilan::TallyModel::Eleve),
                                QStringLiteral("Hugo"), Qt::EditRole);
        QTRY_VERIFY(window.model()->snapshot()->pupils.contains(QStringLiteral("Hugo")));
        pupils = window.model()->snapshot()->pupils;
        rows = window.model()->rowCount();
        QCOMPARE(window.saveClassAs(path), QString());
    }
    QVERIFY(rows > 0);
    bilan::BilanWindow window;
    window.open({path});
    QCOMPARE(window.findChild<QComboBox*>(QStringLiteral("cle"))->currentText(),
             QString::fromUtf8("Clé de FA"));
    QCOMPARE(window.model()->snapshot()->pupils, pupils);
    QCOMPARE(window.model()->rowCount(), rows);

    // A period preset comes back as the preset, in the school year of its results (those of
    // 2024-2025, whatever year it is now), with the school's own terms.
    auto* period = window.findChild<QComboBox*>(QStringLiteral("period"));
    period->setCurrentIndex(period->findText(QString::fromUtf8("Année scolaire")));
    const bilan::SchoolCalendar semesters{
        bilan::Division::Semestres,
        {{2024,
          {{QDate(2024, 9, 2), QDate(2025, 1, 24)}, {QDate(2025, 1, 27), QDate(2025, 7, 4)}}}}};
    window.findChild<bilan::FilterBar*>()->setCalendar(semesters);
    const QString withPreset = classe.filePath(QStringLiteral("6B-année.classe"));
    QCOMPARE(window.saveClassAs(withPreset), QString());
    bilan::BilanWindow reopened;
    reopened.open({withPreset});
    QCOMPARE(reopened.findChild<QComboBox*>(QStringLiteral("period"))->currentText(),
             QString::fromUtf8("Année scolaire"));
    QCOMPARE(reopened.findChild<QComboBox*>(QStringLiteral("schoolYear"))->currentText(),
             QStringLiteral("2024-2025"));
    const auto* bar = reopened.findChild<bilan::FilterBar*>();
    QCOMPARE(bar->filter().from, QDate(2024, 9, 1));
    QCOMPARE(bar->filter().to, QDate(2025, 8, 31));
    QVERIFY(bar->calendar() == semesters);
    QCOMPARE(reopened.model()->rowCount(), rows);
}

void TestBilanWindow::filterOnePupil_data() {
    QTest::addColumn<QString>("pupil");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("the class") << QString::fromUtf8("Tous les élèves")
                               << "Moyenne de la classe par jour"
                               << QStringList{"Hugo Moreau", "Léa Martin", "Nina Roux"};
    QTest::newRow("Léa alone") << "Léa Martin"
                               << "Progression de Léa Martin" << QStringList{"Léa Martin"};
}

// Guards against one pupil chosen in the filter while the chart still says it shows the
// class, and the class view lists every other pupil as if they had not worked.
void TestBilanWindow::filterOnePupil() {
    QFETCH(QString, pupil);
    QFETCH(QString, title);
    QFETCH(QStringList, listed);
    QTemporaryDir classe;
    for (const char* name : {"Léa Martin", "Hugo Moreau", "Nina Roux"}) {
        append(classe.filePath(QString::fromUtf8(name) + QStringLiteral(".txt")),
               "R\xE9sultat des tests\r\n" + solLine(16, 8) + solLine(18, 6));
    }
    bilan::BilanWindow window;
    window.open({classe.path()});
    auto* pupils = window.findChild<QComboBox*>(QStringLiteral("pupil"));
    pupils->setCurrentIndex(pupils->findText(pupil));
    QCOMPARE(window.progressView()->chart()->title(), title);
    QStringList rows;
    const QAbstractItemModel* overview = window.overviewTable()->model();
    for (int row = 0; row < overview->rowCount(); ++row) {
        rows << overview->index(row, bilan::OverviewModel::Eleve).data().toString();
    }
    QCOMPARE(rows, listed);
    // Her row chosen in the class view is her, whatever rows are left out.
    window.overviewTable()->selectRow(0);
    QCOMPARE(window.progressView()->chart()->title(),
             QStringLiteral("Progression de ") + listed.front());
}

// Guards against the table's menu closing the pupil at the index chosen rather than the pupil
// chosen, once a pupil's file that sorts first appeared in the class while the menu was open.
void TestBilanWindow::menuOutlivesNewFile() {
    QTemporaryDir classe;
    QVERIFY(QFile::copy(poste1_, classe.filePath(QStringLiteral("poste1.txt"))));
    QVERIFY(QFile::copy(poste2_, classe.filePath(QStringLiteral("poste2.txt"))));
    bilan::BilanWindow window;
    window.open({classe.path()});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto pupils = [&] { return window.model()->snapshot()->pupils; };
    QCOMPARE(pupils(), (QStringList{QStringLiteral("poste1"), QStringLiteral("poste2")}));
    auto* table = window.findChild<QTableView*>(QStringLiteral("tallies"));
    // The last row of the order by date, whatever pupil it is.
    const int row = window.model()->rowCount() - 1;
    const QString chosen = window.model()->index(row, bilan::TallyModel::Eleve).data().toString();
    const QString other =
        chosen == QLatin1String("poste1") ? QStringLiteral("poste2") : QStringLiteral("poste1");
    table->scrollTo(window.model()->index(row, 0));
    const QPoint at = table->visualRect(window.model()->index(row, 0)).center();

    bool acted = false;
    QTimer::singleShot(0, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QFile first(classe.filePath(QStringLiteral("aaron.txt")));
        QVERIFY(first.open(QIODevice::WriteOnly));
        first.write("R\xE9sultat des tests\r\n" + solLine(20, 6));
        first.close();
        QTRY_VERIFY_WITH_TIMEOUT(pupils().contains(QStringLiteral("aaron")), 10000);
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(QString::fromUtf8("Fermer l'élève"))) {
                QCOMPARE(action->text(),
                         QString::fromUtf8("Fermer l'élève «\u202f%1\u202f»").arg(chosen));
                action->trigger();
                acted = true;
            }
        }
        menu->close();
    });
    emit table->customContextMenuRequested(at);
    QVERIFY(acted);
    QCOMPARE(pupils(), (QStringList{QStringLiteral("aaron"), other}));
}

// Guards against « Forme des dates… » giving the form chosen to the file at the place the
// chosen one had, once a file before it went away while the dialog was open.
void TestBilanWindow::dateDialogOutlivesGoneFile() {
    QTemporaryDir classe;
    const QByteArray header("R\xE9sultat des tests\r\n");
    const QString first = classe.filePath(QStringLiteral("a-poste.txt"));
    append(first, header + solLine(12, 7));
    append(classe.filePath(QStringLiteral("b-ambigu.txt")),
           header + "2/1/26 10:00:00 AM Lecture de cl\xE9s en cl\xE9 de SOL Facile , Questions: "
                    "1, Justes: 8, Fausses: 0, Note: 20\r\n");
    bilan::BilanWindow window;
    window.open({classe.path()});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto sources = [&] { return window.model()->snapshot()->paths(); };
    QCOMPARE(sources().size(), 2);
    QCOMPARE(sources().front(), first);
    const auto dates = [&] {
        QStringList shown;
        for (int row = 0; row < window.model()->rowCount(); ++row) {
            shown << window.model()->index(row, bilan::TallyModel::Date).data().toString();
        }
        return shown;
    };
    QVERIFY(dates().contains(QStringLiteral("02/01/2026 10:00:00")));

    bool chosen = false;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QVERIFY(QFile::remove(first));
        QTRY_COMPARE_WITH_TIMEOUT(sources().size(), 1, 10000);
        auto* combo = dialog->findChild<QComboBox*>();
        QCOMPARE(combo->count(), 2);
        combo->setCurrentIndex(1); // month first
        chosen = true;
        dialog->accept();
    });
    window.findChild<QPushButton*>(QStringLiteral("dateForms"))->click();
    QVERIFY(chosen);
    QTRY_COMPARE(dates(), QStringList{QStringLiteral("01/02/2026 10:00:00")});
}

// Guards against a date form picked for a class's file that saving forgets, that undo cannot
// take back, or that marks nothing to save.
void TestBilanWindow::pickedFormKeptInClassFile() {
    QTemporaryDir classe;
    const QString ambiguous = classe.filePath(QStringLiteral("ambigu.txt"));
    append(ambiguous, "R\xE9sultat des tests\r\n2/1/26 10:00:00 AM Lecture de cl\xE9s en cl\xE9 "
                      "de SOL Facile , Questions: 1, Justes: 8, Fausses: 0, Note: 20\r\n");
    const QString path = classe.filePath(QStringLiteral("6B.classe"));
    bilan::Classe saved;
    saved.folders = {classe.path()};
    saved.filters.from = QDate(2025, 9, 1);
    QCOMPARE(bilan::saveClass(saved, path), QString());
    const auto firstDate = [](bilan::BilanWindow& window) {
        return window.model()->index(0, bilan::TallyModel::Date).data().toString();
    };
    {
        bilan::BilanWindow window;
        QVERIFY(window.replaceClass({path}));
        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->findChild<QComboBox*>()->setCurrentIndex(1); // month first
            dialog->accept();
        });
        window.findChild<QPushButton*>(QStringLiteral("dateForms"))->click();
        QCOMPARE(firstDate(window), QStringLiteral("01/02/2026 10:00:00"));
        QVERIFY(window.isWindowModified());
        QVERIFY(bilan::loadClass(path).classe.dateForms.isEmpty());
        window.document()->undoStack()->undo();
        QCOMPARE(firstDate(window), QStringLiteral("02/01/2026 10:00:00"));
        QVERIFY(!window.isWindowModified());
        window.document()->undoStack()->redo();
        QCOMPARE(window.saveClassAs(path), QString());
    }
    const bilan::LoadedClass kept = bilan::loadClass(path);
    QCOMPARE(kept.classe.dateForms.keys(), QStringList{ambiguous});
    QCOMPARE(kept.classe.filters, saved.filters);
    bilan::BilanWindow window;
    window.open({path});
    QCOMPARE(firstDate(window), QStringLiteral("01/02/2026 10:00:00"));
}

// Guards against a message per failing file that pushes the table off the window: past a few,
// the notices are counted, and listed whole in a dialog that scrolls.
void TestBilanWindow::boundedNotices() {
    QStringList missing;
    for (int i = 0; i < 300; ++i) {
        missing << folder_.filePath(QStringLiteral("absent-%1.txt").arg(i));
    }
    bilan::BilanWindow window;
    window.open(missing + QStringList{poste1_});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* notice = window.findChild<QLabel*>(QStringLiteral("notice"));
    QCOMPARE(notice->text(), QStringLiteral("300 messages sur les fichiers et dossiers ouverts."));
    QVERIFY(notice->height() < 3 * notice->fontMetrics().height());
    QVERIFY(window.findChild<QTableView*>(QStringLiteral("tallies"))->height() > 50);

    int listed = 0;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        listed = static_cast<int>(
            dialog->findChild<QPlainTextEdit*>()->toPlainText().count(QStringLiteral("absent-")));
        dialog->accept();
    });
    auto* messages = window.findChild<QPushButton*>(QStringLiteral("messages"));
    QVERIFY(messages->isVisible());
    messages->click();
    QCOMPARE(listed, 300);

    // A few are shown whole, without the button.
    bilan::BilanWindow few;
    few.open(missing.mid(0, 2) + QStringList{poste1_});
    few.show();
    QVERIFY(QTest::qWaitForWindowExposed(&few));
    QVERIFY(few.findChild<QLabel*>(QStringLiteral("notice"))->text().contains(missing[1]));
    QVERIFY(few.findChild<QPushButton*>(QStringLiteral("messages"))->isHidden());
}

// Guards against a class whose file name is not UTF-8 shown with no exercise, or with the
// name's raw bytes instead of a replacement character.
void TestBilanWindow::nonUtf8Class() {
    const QByteArray classe = QFile::encodeName(folder_.filePath(QStringLiteral("c1")));
    QVERIFY(::mkdir(classe.constData(), 0755) == 0);
    const auto cleanUp = qScopeGuard([&] { removeTree(classe); });
    const int fd = ::open((classe + "/L\xe9"
                                    "a.txt")
                              .constData(),
                          O_WRONLY | O_CREAT, 0644);
    QVERIFY(fd >= 0);
    const QByteArray lines =
        "R\xe9sultat des tests\r\n" + solLine(4, 8) + solLine(5, 7) + solLine(6, 6);
    QCOMPARE(::write(fd, lines.constData(), lines.size()), ssize_t(lines.size()));
    ::close(fd);

    bilan::BilanWindow window;
    window.open({bilan::pathFromNative(classe)});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.model()->rowCount(), 3);
    QCOMPARE(window.model()->snapshot()->pupils,
             QStringList{QStringLiteral("L%1a").arg(QChar(QChar::ReplacementCharacter))});
    QVERIFY(window.findChild<QLabel*>(QStringLiteral("notice"))->isHidden());
}

void TestBilanWindow::dropAnywhere_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("target");
    QTest::newRow("class view") << 0 << QStringLiteral("overview");
    QTest::newRow("progress chart") << 0 << QStringLiteral("progressChart");
    QTest::newRow("percent chart") << 0 << QStringLiteral("percentChart");
    QTest::newRow("pupil's words") << 1 << QStringLiteral("bulletinWords");
    QTest::newRow("pupil's chart") << 1 << QStringLiteral("progressChart");
    QTest::newRow("pupil's sessions") << 1 << QStringLiteral("pupilSessions");
    QTest::newRow("sessions") << 2 << QStringLiteral("tallies");
}

// Guards against a file dropped on part of the window refused there: the charts took drops for
// their scene, which wants none.
void TestBilanWindow::dropAnywhere() {
    QFETCH(int, page);
    QFETCH(QString, target);
    // Two pupils, so that the class view shows.
    bilan::BilanWindow window;
    window.open({poste1_, poste2_});
    window.resize(1024, 768);
    window.pages()->setCurrentIndex(page);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(window.model()->rowCount() > 0);
    const int before = window.model()->rowCount();
    auto* part = window.pages()->widget(page)->findChild<QWidget*>(target);
    QVERIFY(part);
    const QPoint at = part->mapTo(&window, part->rect().center());
    QVERIFY(window.childAt(at) &&
            (window.childAt(at) == part || part->isAncestorOf(window.childAt(at))));

    const QString dropped = folder_.filePath(QStringLiteral("Léa Martin.txt"));
    QFile::remove(dropped);
    append(dropped, solLine(4, 8));
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(dropped)});
    QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.windowHandle(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.windowHandle(), &drop);
    QVERIFY(drop.isAccepted());
    QTRY_COMPARE(window.model()->rowCount(), before + 1);
}

// Guards against a pupil's page that cannot be reached from the class view, shows another
// pupil's sessions or words, or jumps to another pupil when a file arrives.
void TestBilanWindow::pupilPage() {
    QTemporaryDir folder;
    const QString lea = folder.filePath(QString::fromUtf8("Léa Martin.txt"));
    const QString hugo = folder.filePath(QStringLiteral("Hugo Moreau"));
    append(lea, solLine(16, 8) + solLine(18, 8) + solLine(19, 8));
    append(hugo, solLine(16, 2) + solLine(18, 2));
    bilan::BilanWindow window;
    window.open({lea, hugo});
    window.resize(1024, 768);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTableView* overview = window.overviewTable();
    bilan::PupilPage* page = window.pupilPage();
    QCOMPARE(window.pages()->currentIndex(), 0);

    // Enter on Léa's row (Hugo's is first, by name).
    overview->setFocus();
    overview->setCurrentIndex(overview->model()->index(1, bilan::OverviewModel::Exercices));
    QTest::keyClick(overview, Qt::Key_Return);
    QCOMPARE(window.pages()->currentWidget(), page);
    QCOMPARE(page->pupil(), QString::fromUtf8("Léa Martin"));
    QCOMPARE(page->model()->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(page->model()->index(row, bilan::TallyModel::Eleve).data().toString(),
                 QString::fromUtf8("Léa Martin"));
    }
    const QString words = page->words()->text();
    QVERIFY2(words.contains(QString::fromUtf8("Léa Martin a fait 3 exercices en 3 séances")),
             qPrintable(words));
    QVERIFY(!words.contains(QStringLiteral("Hugo")));
    QCOMPARE(page->calendar()->calendar().notes.empty(), false);

    // A pupil arriving first in the list leaves Léa on her page.
    const QString anais = folder.filePath(QString::fromUtf8("Anaïs Petit.txt"));
    append(anais, solLine(17, 5));
    window.open({anais});
    QTRY_COMPARE(page->findChild<QComboBox*>(QStringLiteral("pupilChoice"))->count(), 3);
    QCOMPARE(page->pupil(), QString::fromUtf8("Léa Martin"));
    QCOMPARE(page->model()->rowCount(), 3);

    // A double click outside the name, which it would rename, opens the row's page too.
    window.pages()->setCurrentIndex(0);
    const QModelIndex hugoRow = overview->model()->index(
        overview->model()
            ->match(overview->model()->index(0, bilan::OverviewModel::Eleve), Qt::DisplayRole,
                    QStringLiteral("Hugo Moreau"))
            .value(0)
            .row(),
        bilan::OverviewModel::Exercices);
    QVERIFY(hugoRow.isValid());
    const QPoint at = overview->visualRect(hugoRow).center();
    QTest::mouseClick(overview->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(overview->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(window.pages()->currentWidget(), page);
    QCOMPARE(page->pupil(), QStringLiteral("Hugo Moreau"));
    QCOMPARE(page->model()->rowCount(), 2);

    // Renamed on their own page, the page stays with them.
    QAbstractItemModel* sessions = page->sessions()->model();
    QVERIFY(sessions->setData(sessions->index(0, bilan::TallyModel::Eleve),
                              QStringLiteral("Hugo Martin"), Qt::EditRole));
    QTRY_COMPARE(page->pupil(), QStringLiteral("Hugo Martin"));
    QCOMPARE(page->model()->rowCount(), 2);

    // Their bulletin, from their page, and no one else's.
    page->findChild<QPushButton*>(QStringLiteral("bulletinPreview"))->click();
    auto* preview = window.findChild<bilan::PrintPreview*>();
    QVERIFY(preview);
    QCOMPARE(preview->choices().size(), std::size_t{1});
    QCOMPARE(preview->choices().front().label, QString::fromUtf8("Le bulletin de Hugo Martin"));
    preview->close();
}

// Guards against a sessions page that lists other pupils than those chosen in the class view,
// or says so wrongly.
void TestBilanWindow::sessionsPage() {
    bilan::BilanWindow window;
    window.open({QStringLiteral(FIXTURES "/poste1.txt"), QStringLiteral(FIXTURES "/poste2.txt")});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* caption = window.findChild<QLabel*>(QStringLiteral("sessionsCaption"));
    QCOMPARE(caption->text(),
             QString::fromUtf8("72 lignes de résultats, de tous les élèves ouverts."));
    window.selectPupil(QStringLiteral("poste2"));
    QCOMPARE(window.model()->rowCount(), 24);
    QCOMPARE(caption->text(), QString::fromUtf8("24 lignes de résultats, de poste2."));
    window.overviewTable()->selectAll();
    QCOMPARE(caption->text(),
             QString::fromUtf8("72 lignes de résultats, de 2 élèves choisis dans la classe."));
}

QTEST_MAIN(TestBilanWindow)
#include "test_bilan_window.moc"
