// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bulletin.h"
#include "charts.h"
#include "classfile.h"
#include "pdfreport.h"
#include "tables.h"
#include "tallyfilter.h"
#include "tallytext.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <numeric>

namespace {

// Pixels within a few steps of `colour`, as a renderer's smoothing leaves them.
int inkOf(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            count += std::abs(qRed(line[x]) - colour.red()) < 24 &&
                     std::abs(qGreen(line[x]) - colour.green()) < 24 &&
                     std::abs(qBlue(line[x]) - colour.blue()) < 24;
        }
    }
    return count;
}

QByteArray run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return "failed: " + process.readAllStandardError();
    }
    return process.readAllStandardOutput();
}

// Whether a glyph of `pdf` stands for `character`, as its fonts' character maps say: pdftotext
// reads every kind of space as a plain one, so only the maps tell a narrow one was drawn.
bool drawsCharacter(const QString& pdf, char16_t character) {
    QFile file(pdf);
    return file.open(QIODevice::ReadOnly) &&
           file.readAll().contains(
               QStringLiteral("<%1>").arg(int(character), 4, 16, QChar(u'0')).toUpper().toLatin1());
}

// The text layer, laid out as on the page; pages `first` to `last`, all of them by default.
QString textOf(const QString& pdf, int first = 1, int last = 0) {
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                          QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(first)};
    if (last > 0) {
        arguments << QStringLiteral("-l") << QString::number(last);
    }
    // As a viewer copies it: "ﬁ" drawn as one glyph reads "fi".
    return QString::fromUtf8(
               run(QStringLiteral(PDFTOTEXT), arguments << pdf << QStringLiteral("-")))
        .normalized(QString::NormalizationForm_KC);
}

// Qt shortens a label that lacks room with "…" in legends and "..." on axes.
bool shortened(const QString& text) {
    return text.contains(QChar(0x2026)) || text.contains(QStringLiteral("..."));
}

int pageCount(const QString& pdf) {
    const QString info = QString::fromUtf8(run(QStringLiteral(PDFINFO), {pdf}));
    return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
}

const QLocale french(QLocale::French, QLocale::France);

// A part of another pupil's name found in `pdf` meant for `pupil`: on the page, in the text
// layer, in the metadata or anywhere in the bytes. Empty when there is none.
QString otherNameIn(const QString& pdf, const QString& pupil, const QStringList& pupils) {
    const QString text = textOf(pdf);
    const QString info = QString::fromUtf8(run(QStringLiteral(PDFINFO), {pdf}));
    QFile raw(pdf);
    const QByteArray bytes = raw.open(QIODevice::ReadOnly) ? raw.readAll() : QByteArray();
    for (const QString& other : pupils) {
        if (other == pupil) {
            continue;
        }
        for (const QString& name : other.split(u' ')) {
            if (text.contains(name) || info.contains(name) || bytes.contains(name.toUtf8())) {
                return name;
            }
        }
    }
    return {};
}

bilan::Tally tally(QDate day, int cle, int niveau, int justes, int fausses, int source = 0) {
    bilan::Tally t;
    t.jour = static_cast<int>(day.toJulianDay());
    t.secondes = 10 * 3600;
    t.questions = 1;
    t.justes = justes;
    t.fausses = fausses;
    t.note = 20.0 * justes / (justes + fausses);
    t.cle = static_cast<std::uint8_t>(cle);
    t.niveau = static_cast<std::uint8_t>(niveau);
    t.source = static_cast<std::uint16_t>(source);
    return t;
}

// A small class over a term, one source per pupil. Léa practised two clefs and climbed two
// levels, Zoé every clef; Hugo and Anaïs other clefs, so that any of their lines reaching
// someone else's page would show.
const QStringList pupils{QStringLiteral("Léa Martin"), QStringLiteral("Hugo Moreau"),
                         QStringLiteral("Anaïs Leroy"), QStringLiteral("Zoé Petit")};
std::vector<bilan::Tally> smallClass() {
    std::vector<bilan::Tally> tallies;
    for (int week = 0; week < 14; ++week) {
        const QDate day = QDate(2025, 9, 8).addDays(7 * week);
        const int niveau = drill::niveaux[static_cast<std::size_t>(week / 5)].niveau;
        tallies.push_back(tally(day, 0, niveau, 10 + week, 10 - week / 2, 0));
        if (week % 3 == 0) {
            tallies.push_back(tally(day, 1, 1, 8 + week, 6, 0));
        }
        tallies.push_back(tally(day, 5, 7, 12, 3, 1));
        tallies.push_back(tally(day, 7, 2, 9, 9, 2));
        tallies.push_back(
            tally(day, week % static_cast<int>(drill::cles.size()), niveau, 12, 4 + week % 3, 3));
    }
    return tallies;
}

} // namespace

class TestBilanPdf : public QObject {
    Q_OBJECT
  private slots:
    void report();
    void reportPages();
    void bulletin_data();
    void bulletin();
    void bulletinLevels_data();
    void bulletinLevels();
    void bulletinsCommand();
};

// Guards against a report whose chart is missing, blank or drawn in the wrong series.
void TestBilanPdf::report() {
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("bilan.pdf"));
    QCOMPARE(run(QStringLiteral(BILAN_PROGRAM),
                 {QStringLiteral("--pdf"), pdf, QStringLiteral(FIXTURES "/poste1.txt")}),
             QByteArray());
    QVERIFY(run(QStringLiteral(PDFINFO), {pdf}).contains("Pages:           1\n"));
    // It says what it covers: the pupil's progress, named after them, and no file.
    const QString text = textOf(pdf);
    QVERIFY2(text.contains(QString::fromUtf8("1 élève · Toutes les clés · tous les niveaux")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Progression de poste1")));
    QVERIFY(!text.contains(QStringLiteral("poste1.txt")) &&
            !text.contains(QStringLiteral(FIXTURES)));

    const QString prefix = folder.filePath(QStringLiteral("page"));
    run(QStringLiteral(PDFTOPPM),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"),
         QStringLiteral("-singlefile"), pdf, prefix});
    const QImage page =
        QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!page.isNull());
    // The fixture has the clefs of SOL (0), UT3 (1) and FA4 (2), and no other.
    for (const int cle : {0, 1, 2}) {
        QVERIFY2(inkOf(page, bilan::clefColour(cle)) > 300, qPrintable(QString::number(cle)));
    }
    // Where two series cross, the smoothing may blend a pixel or two near a third colour; a
    // drawn series leaves hundreds.
    for (const int cle : {3, 4, 5, 6, 7}) {
        const int ink = inkOf(page, bilan::clefColour(cle));
        QVERIFY2(ink < 10, qPrintable(QStringLiteral("clef %1: %2 pixels").arg(cle).arg(ink)));
    }
}

// Guards against a totals table cut at the foot of the first page, a page without its title row,
// a clef name shortened in a legend, or an overview row lost.
void TestBilanPdf::reportPages() {
    std::vector<bilan::Tally> tallies;
    for (std::size_t cle = 0; cle < drill::cles.size(); ++cle) {
        for (std::size_t level = 0; level < drill::niveaux.size(); ++level) {
            bilan::Tally t = tally(QDate(2025, 9, 1).addDays(static_cast<int>(tallies.size())),
                                   static_cast<int>(cle), drill::niveaux[level].niveau, 7, 3);
            t.questions = 100 + static_cast<int>(tallies.size()); // tells the rows apart
            tallies.push_back(t);
        }
    }
    auto reading = std::make_shared<bilan::SourceReading>();
    reading->tallies = reading->tallies.appended(tallies);
    bilan::Snapshot snapshot;
    snapshot.sources.push_back(reading);
    bilan::ClassReport report{QStringLiteral("3 élèves"), {}, french,
                              QDate(2025, 12, 20),        {}, QStringLiteral("6B")};
    bilan::CellTable overview{{QString::fromUtf8("Élève"), QStringLiteral("Exercices")}, {}, {}};
    for (int pupil = 0; pupil < 3; ++pupil) {
        overview.rows.push_back({{QString::fromUtf8("Élève n°%1").arg(pupil + 1), {}, {}},
                                 {QString::number(pupil * 3), {}, {}}});
    }
    report.overview = &overview;
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("classe.pdf"));
    const std::optional<QByteArray> bytes = bilan::pdfReport(snapshot, snapshot.all(), report);
    QVERIFY(bytes);
    QFile out(pdf);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(*bytes), bytes->size());
    out.close();

    const int pages = pageCount(pdf);
    QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
    const QString text = textOf(pdf);
    // 100 to 139 exercises in the 40 lines.
    QVERIFY(text.simplified().contains(
        QString::fromUtf8("3 élèves · Toutes les clés · tous les niveaux · du 1er septembre au "
                          "10 octobre 2025 · 4 780 exercices")));
    // The class named in the title, and the thousands apart by a narrow space that holds.
    QVERIFY(text.contains(QString::fromUtf8("Bilan des résultats – 6B")));
    QVERIFY(QString::fromUtf8(run(QStringLiteral(PDFINFO), {pdf}))
                .contains(QString::fromUtf8("Bilan des résultats – 6B")));
    QVERIFY(drawsCharacter(pdf, u'\u202f'));
    QVERIFY2(!shortened(text), "a name was shortened");
    for (int pupil = 0; pupil < 3; ++pupil) {
        QVERIFY(text.contains(QString::fromUtf8("Élève n°%1 ").arg(pupil + 1)));
    }
    for (const bilan::Tally& t : tallies) {
        const QRegularExpression row(
            QStringLiteral("%1 +%2 +%3 ")
                .arg(QRegularExpression::escape(bilan::clefName(t.cle)), bilan::levelName(t.niveau))
                .arg(t.questions));
        QVERIFY2(text.count(row) == 1, qPrintable(row.pattern()));
    }
    // Every page the totals table reaches opens with its title row.
    const QRegularExpression titles(QStringLiteral("Clé +Niveau +Exercices +Justes +Fausses"));
    const QRegularExpression anyRow(QStringLiteral("\\b1[0-3][0-9] +7 +3 "));
    int pagesWithRows = 0;
    for (int page = 1; page <= pages; ++page) {
        const QString onPage = textOf(pdf, page, page);
        if (onPage.contains(anyRow)) {
            ++pagesWithRows;
            QVERIFY2(onPage.indexOf(titles) >= 0 && onPage.indexOf(titles) < onPage.indexOf(anyRow),
                     qPrintable(QStringLiteral("page %1").arg(page)));
        }
    }
    QVERIFY(pagesWithRows >= 2);
}

void TestBilanPdf::bulletin_data() {
    QTest::addColumn<int>("pupil");
    QTest::addColumn<QString>("activity");
    QTest::addColumn<QList<int>>("clefs");

    QTest::newRow("two clefs") << 0 << "Léa Martin a fait 19 exercices en 14 séances"
                               << QList<int>{0, 1};
    QTest::newRow("every clef, small charts")
        << 3 << "Zoé Petit a fait 14 exercices en 14 séances" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
}

// Guards against a bulletin that leaks a classmate's name or clefs (page, text layer or
// metadata), misses its pupil, clefs or the teacher's frame, shortens a label or spills onto a
// second page.
void TestBilanPdf::bulletin() {
    QFETCH(int, pupil);
    QFETCH(QList<int>, clefs);
    const std::vector<bilan::Tally> all = smallClass();
    bilan::BulletinInput input{
        pupils[pupil],      QStringLiteral("6B"), QDate(2025, 9, 1), QDate(2025, 12, 19), {},
        QDate(2025, 12, 20)};
    std::copy_if(
        all.begin(), all.end(), std::back_inserter(input.tallies),
        [&](const bilan::Tally& t) { return t.source == static_cast<std::uint32_t>(pupil); });
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("Bulletin %1.pdf").arg(pupils[pupil]));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(bilan::writeBulletin(file, input));
    file.close();

    const QString info = QString::fromUtf8(run(QStringLiteral(PDFINFO), {pdf}));
    QVERIFY2(info.contains(QRegularExpression(
                 QString::fromUtf8("Title: +Bulletin – %1\n").arg(pupils[pupil]))),
             qPrintable(info));
    QCOMPARE(pageCount(pdf), 1);
    const QString text = textOf(pdf);
    QFETCH(QString, activity);
    for (const QString& expected :
         {pupils[pupil], QStringLiteral("Classe : 6B"),
          QString::fromUtf8("Période : du 1er septembre au 19 décembre 2025"), activity,
          QString::fromUtf8("Appréciation du professeur")}) {
        QVERIFY2(text.simplified().contains(expected), qPrintable(expected));
    }
    for (std::size_t cle = 0; cle < drill::cles.size(); ++cle) {
        const QRegularExpression name(
            QRegularExpression::escape(bilan::clefName(static_cast<int>(cle))) + "\\b");
        QVERIFY2(text.contains(name) == clefs.contains(static_cast<int>(cle)),
                 qPrintable(name.pattern()));
    }
    QVERIFY2(!shortened(text), "a label was shortened");
    const QString leak = otherNameIn(pdf, pupils[pupil], pupils);
    QVERIFY2(leak.isEmpty(), qPrintable(leak));
}

void TestBilanPdf::bulletinLevels_data() {
    QTest::addColumn<std::vector<bilan::Tally>>("tallies");
    QTest::addColumn<QStringList>("expected");

    // From 1 February, so that the period opens on « 1er ».
    const QDate first(2026, 2, 1);
    std::vector<bilan::Tally> underWay{tally(first, 0, 2, 13, 12), tally(first, 1, 2, 14, 13),
                                       tally(QDate(2026, 3, 13), 0, 2, 0, 0)};
    underWay.back().note = bilan::sansNote;
    QTest::newRow("52 % right, as for Anaïs")
        << underWay
        << QStringList{QString::fromUtf8("Période : du 1er février au 13 mars 2026"),
                       QString::fromUtf8("Clé de SOL Facile en cours : Facile 2 52 %"),
                       QString::fromUtf8("Clé d'UT3 Facile en cours : Facile 1 52 %"),
                       QString::fromUtf8("En février : 52 % de notes justes."),
                       QString::fromUtf8("* Un niveau est atteint quand au moins 80 % des notes "
                                         "de ce niveau sont justes, sur au moins 24 notes ; "
                                         "avant, on lit « en cours » et le dernier niveau "
                                         "travaillé.")};
    std::vector<bilan::Tally> ungraded{tally(first, 0, 1, 0, 0)};
    ungraded.back().note = bilan::sansNote;
    QTest::newRow("no note named")
        << ungraded
        << QStringList{QString::fromUtf8("Clé de SOL Très facile pas encore de notes 1")};
    QTest::newRow("reached over 24 notes")
        << std::vector{tally(first, 0, 2, 20, 5), tally(QDate(2026, 3, 2), 0, 3, 4, 4)}
        << QStringList{QString::fromUtf8("Clé de SOL Facile, Moyen Facile 2 73 %"),
                       QString::fromUtf8("En février : 80 % de notes justes ; en mars : 50 %.")};
}

// Guards against a bulletin that tells a family a level is reached at 52 % right or with no
// note named, leaves out the rule it goes by, or loses the French spaces and « 1er » in print.
void TestBilanPdf::bulletinLevels() {
    QFETCH(std::vector<bilan::Tally>, tallies);
    QFETCH(QStringList, expected);
    const bilan::BulletinInput input{QString::fromUtf8("Anaïs Petit"),
                                     QStringLiteral("5B"),
                                     {},
                                     {},
                                     tallies,
                                     QDate(2026, 3, 14)};
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("bulletin.pdf"));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(bilan::writeBulletin(file, input));
    file.close();

    const QString text = textOf(pdf).simplified();
    for (const QString& line : expected) {
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral("\n") + text));
    }
    // « Classe : 5B », « 52 % »: non-breaking spaces; « ; » in the note: a narrow one.
    QVERIFY(drawsCharacter(pdf, u'\u00a0'));
    QVERIFY(drawsCharacter(pdf, u'\u202f'));
    QCOMPARE(pageCount(pdf), 1);
}

// Guards against a batch of bulletins that misses a pupil, names a file after the wrong one,
// loses the class's name (its file's, else its folder's), or writes over its input.
void TestBilanPdf::bulletinsCommand() {
    QTemporaryDir place;
    const QString classFolder = place.filePath(QStringLiteral("classe"));
    QVERIFY(QDir().mkpath(classFolder));
    const QStringList names{QStringLiteral("Léa Martin"), QStringLiteral("Hugo Moreau")};
    for (const auto& [name, fixture] :
         {std::pair{names[0], "poste1.txt"}, {names[1], "poste2.txt"}}) {
        QVERIFY(QFile::copy(QStringLiteral(FIXTURES "/") + QString::fromUtf8(fixture),
                            classFolder + u'/' + name + QStringLiteral(".txt")));
    }
    const QString classFile = place.filePath(QStringLiteral("6B.classe"));
    bilan::Classe classe;
    classe.folders = QStringList{classFolder};
    QCOMPARE(bilan::saveClass(classe, classFile), QString());
    const QString out = place.filePath(QStringLiteral("bulletins"));

    QProcess program;
    program.start(QStringLiteral(BILAN_PROGRAM), {QStringLiteral("--bulletins"), out, classFile});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(program.readAllStandardOutput(),
             QString::fromUtf8("2 bulletins écrits dans %1.\n").arg(out).toUtf8());
    QStringList expected{QStringLiteral("Bulletin Hugo Moreau.pdf"),
                         QStringLiteral("Bulletin Léa Martin.pdf")};
    QCOMPARE(QDir(out).entryList(QDir::Files, QDir::Name), expected);
    for (const QString& name : names) {
        const QString pdf = out + QStringLiteral("/Bulletin ") + name + QStringLiteral(".pdf");
        const QString text = textOf(pdf).simplified();
        QVERIFY2(text.contains(name) && text.contains(QStringLiteral("Classe : 6B")),
                 qPrintable(text));
        const QString leak = otherNameIn(pdf, name, names);
        QVERIFY2(leak.isEmpty(), qPrintable(leak));
    }

    // Without a class file, the class is its folder's; the report's title names it too.
    const QString fromFolder = place.filePath(QStringLiteral("du dossier"));
    program.start(QStringLiteral(BILAN_PROGRAM),
                  {QStringLiteral("--bulletins"), fromFolder, classFolder, QStringLiteral("--pdf"),
                   place.filePath(QStringLiteral("bilan.pdf"))});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(textOf(fromFolder + QStringLiteral("/Bulletin Hugo Moreau.pdf"))
                .simplified()
                .contains(QStringLiteral("Classe : classe ·")));
    QVERIFY(textOf(place.filePath(QStringLiteral("bilan.pdf")))
                .contains(QString::fromUtf8("Bilan des résultats – classe")));

    // A folder that cannot be made: nothing is claimed written.
    program.start(QStringLiteral(BILAN_PROGRAM),
                  {QStringLiteral("--bulletins"), classFile + QStringLiteral("/x"), classFile});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 2);
    QVERIFY(program.readAllStandardError().contains("ne peut être créé"));
}

QTEST_MAIN(TestBilanPdf)
#include "test_bilan_pdf.moc"
