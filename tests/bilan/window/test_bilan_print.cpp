// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
// Printing from the window, through the CUPS server and PDF printer that cupsserver.sh starts
// for this test alone (CUPS_SERVER names its socket, PRINTED_PDF where the printer's PDFs go).
#include "bilanwindow.h"
#include "pdfpage.h"
#include "printpreview.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRectF>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

const QString lea = QStringLiteral("Léa Martin");
const QString hugo = QStringLiteral("Hugo Petit");

// What a command printed; a text no test expects when it failed.
QString output(const QString& program, const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return QStringLiteral("(%1 failed: %2)")
            .arg(program, QString::fromLocal8Bit(process.readAllStandardError()));
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool shell(const QString& command) {
    return QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), command}) == 0;
}

// A PDF's text, one entry per page.
QStringList pagesOf(const QByteArray& pdf) {
    QStringList pages =
        output(QStringLiteral("pdftotext"), {QStringLiteral("-"), QStringLiteral("-")}, pdf)
            .split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

// A word where a page shows it, in points from the page's top left.
struct PlacedWord {
    QString text;
    int page;
    double x;
    double y;
    double size; // the smaller side of its box: about its font's size, rotated or not
};

// Every word of a PDF with its place, sorted by text then place: pdftotext may read a table's
// cells in another order from one PDF to another of the same page.
std::vector<PlacedWord> placedWords(const QByteArray& pdf) {
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    const QString html =
        output(QStringLiteral("pdftotext"),
               {QStringLiteral("-bbox"), QStringLiteral("-"), QStringLiteral("-")}, pdf);
    std::vector<PlacedWord> words;
    int page = 0;
    for (const QRegularExpressionMatch& match : tag.globalMatch(html)) {
        if (match.captured(5).isNull()) {
            ++page;
            continue;
        }
        const QRectF box(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                         QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()));
        words.push_back(
            {match.captured(5), page, box.x(), box.y(), std::min(box.width(), box.height())});
    }
    std::sort(words.begin(), words.end(), [](const PlacedWord& a, const PlacedWord& b) {
        return std::tie(a.text, a.page, a.y, a.x) < std::tie(b.text, b.page, b.y, b.x);
    });
    return words;
}

// Where the printed pages differ from the exported ones, word by word; empty when they match, as
// the same drawing on the same page size does: to a point, and a fifth of the letters' size more
// as the printer's copy of a font may give them another height above their line.
QString difference(const QByteArray& printed, const QByteArray& exported) {
    const std::vector<PlacedWord> got = placedWords(printed);
    const std::vector<PlacedWord> wanted = placedWords(exported);
    if (got.size() != wanted.size() || wanted.empty()) {
        return QStringLiteral("%1 words printed, %2 exported").arg(got.size()).arg(wanted.size());
    }
    for (std::size_t i = 0; i < got.size(); ++i) {
        const PlacedWord& a = got[i];
        const PlacedWord& b = wanted[i];
        const double tolerance = 1 + b.size / 5;
        if (a.text != b.text || a.page != b.page || std::abs(a.x - b.x) > tolerance ||
            std::abs(a.y - b.y) > tolerance) {
            return QStringLiteral("printed %1 on page %2 at %3,%4; exported %5 on page %6 at %7,%8")
                .arg(a.text)
                .arg(a.page)
                .arg(a.x)
                .arg(a.y)
                .arg(b.text)
                .arg(b.page)
                .arg(b.x)
                .arg(b.y);
        }
    }
    return {};
}

QStringList printedFiles() {
    return QDir(qEnvironmentVariable("PRINTED_PDF"))
        .entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

// The PDF the printer made of the one job sent after `before`, once its queue is empty.
QByteArray printedAfter(const QStringList& before) {
    for (int tries = 0; tries < 600; ++tries) {
        QStringList files = printedFiles();
        for (const QString& old : before) {
            files.removeAll(old);
        }
        const bool queueEmpty =
            output(QStringLiteral("lpstat"), {QStringLiteral("-o"), QStringLiteral("PDF")})
                .trimmed()
                .isEmpty();
        if (files.size() == 1 && queueEmpty) {
            QFile file(QDir(qEnvironmentVariable("PRINTED_PDF")).filePath(files.front()));
            if (file.open(QIODevice::ReadOnly) && file.size() > 0) {
                return file.readAll();
            }
        }
        QTest::qWait(100);
    }
    return {};
}

// The pages of a choice as the PDF export draws them.
QByteArray exported(const bilan::PrintChoice& choice) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        bilan::preparePdf(writer, choice.title);
        if (!choice.draw(writer)) {
            return {};
        }
    }
    return pdf.data();
}

QAction* printAction(QWidget& window) {
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text().remove(u'&') == QString::fromUtf8("Imprimer…")) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

class TestBilanPrint : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void printsWhatIsShown_data();
    void printsWhatIsShown();
    void printerFailureSaysSo_data();
    void printerFailureSaysSo();
    void noPrinterSaysSo();

  private:
    // The window on the class, with `pupils` chosen in its overview.
    void openClass(bilan::BilanWindow& window, const QStringList& pupils);
    // The preview that Ctrl+P's action opens.
    bilan::PrintPreview* openPreview(bilan::BilanWindow& window);
    // Presses « Imprimer… » in the preview; returns the printer dialog it opens.
    QPrintDialog* askPrinter(bilan::PrintPreview* preview);
    QTemporaryDir folder_;
    QString classe_;
};

void TestBilanPrint::initTestCase() {
    QVERIFY2(!qEnvironmentVariableIsEmpty("CUPS_SERVER"), "run through cupsserver.sh");
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    classe_ = folder_.filePath(QStringLiteral("6B"));
    QVERIFY(QDir().mkpath(classe_));
    QVERIFY(QFile::copy(QStringLiteral(FIXTURES "/poste1.txt"), classe_ + u'/' + lea + ".txt"));
    QVERIFY(QFile::copy(QStringLiteral(FIXTURES "/poste2.txt"), classe_ + u'/' + hugo + ".txt"));
}

void TestBilanPrint::openClass(bilan::BilanWindow& window, const QStringList& pupils) {
    window.open({classe_});
    window.show();
    for (const QString& pupil : pupils) {
        QTableView* overview = window.overviewTable();
        for (int row = 0; row < overview->model()->rowCount(); ++row) {
            const QModelIndex index = overview->model()->index(row, 0);
            if (index.data().toString() == pupil) {
                overview->selectionModel()->select(index, QItemSelectionModel::Select |
                                                              QItemSelectionModel::Rows);
            }
        }
    }
}

bilan::PrintPreview* TestBilanPrint::openPreview(bilan::BilanWindow& window) {
    QAction* print = printAction(window);
    if (print == nullptr || print->shortcut() != QKeySequence(QKeySequence::Print)) {
        return nullptr;
    }
    print->trigger();
    return window.findChild<bilan::PrintPreview*>();
}

QPrintDialog* TestBilanPrint::askPrinter(bilan::PrintPreview* preview) {
    auto* button = preview->findChild<QPushButton*>(QStringLiteral("print"));
    if (button == nullptr || !button->isEnabled()) {
        return nullptr;
    }
    button->click();
    return preview->findChild<QPrintDialog*>();
}

void TestBilanPrint::printsWhatIsShown_data() {
    QTest::addColumn<QStringList>("chosen");     // in the overview
    QTest::addColumn<int>("document");           // among the preview's choices
    QTest::addColumn<QString>("label");          // of that choice
    QTest::addColumn<QStringList>("present");    // in the printed text
    QTest::addColumn<QStringList>("pageOwners"); // for bulletins: the pupil of each page
    QTest::newRow("the class report")
        << QStringList() << 0 << QString::fromUtf8("Le bilan affiché")
        << QStringList{QString::fromUtf8("Bilan des résultats"), QStringLiteral("Vue de la classe"),
                       lea, hugo, QString::fromUtf8("Totaux par clé et niveau")}
        << QStringList();
    QTest::newRow("one pupil's bulletin")
        << QStringList{lea} << 1 << QString::fromUtf8("Le bulletin de Léa Martin")
        << QStringList{QString::fromUtf8("Appréciation du professeur")} << QStringList{lea};
    QTest::newRow("the bulletins of the pupils chosen")
        << QStringList{lea, hugo} << 1 << QString::fromUtf8("Les bulletins de tous les élèves (2)")
        << QStringList{QString::fromUtf8("Appréciation du professeur")} << QStringList{hugo, lea};
}

// Guards against a print that never reaches the printer, prints other pages than the PDF
// export (another layout, another pupil's bulletin), or leaves a dialog open behind it.
void TestBilanPrint::printsWhatIsShown() {
    QFETCH(QStringList, chosen);
    QFETCH(int, document);
    QFETCH(QString, label);
    QFETCH(QStringList, present);
    QFETCH(QStringList, pageOwners);
    bilan::BilanWindow window;
    openClass(window, chosen);
    bilan::PrintPreview* preview = openPreview(window);
    QVERIFY(preview != nullptr);
    auto* documents = preview->findChild<QComboBox*>(QStringLiteral("document"));
    QVERIFY(documents != nullptr);
    QCOMPARE(documents->itemText(document), label);
    preview->choose(document);
    const QByteArray expected = exported(preview->choices().at(static_cast<std::size_t>(document)));
    QVERIFY(!expected.isEmpty());

    const QStringList before = printedFiles();
    QPrintDialog* dialog = askPrinter(preview);
    QVERIFY(dialog != nullptr);
    QVERIFY(QApplication::activeModalWidget() == nullptr ||
            QApplication::activeModalWidget() == dialog);
    dialog->accept();
    QVERIFY2(preview->problem().isEmpty(), qPrintable(preview->problem()));
    QTRY_VERIFY(window.findChild<bilan::PrintPreview*>() == nullptr); // closed once printed
    QVERIFY(window.findChild<QDialog*>() == nullptr);

    const QByteArray printed = printedAfter(before);
    QVERIFY2(!printed.isEmpty(), "the printer made no PDF");
    const QStringList pages = pagesOf(printed);
    const QString text = pages.join(u'\n');
    for (const QString& words : present) {
        QVERIFY2(text.contains(words),
                 qPrintable(words + QStringLiteral(" missing from: ") + text));
    }
    const QString differs = difference(printed, expected);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    if (!pageOwners.isEmpty()) {
        QCOMPARE(pages.size(), pageOwners.size());
        for (qsizetype page = 0; page < pages.size(); ++page) {
            for (const QString& pupil : {lea, hugo}) {
                QCOMPARE(pages[page].contains(pupil), pupil == pageOwners[page]);
            }
        }
    }
}

void TestBilanPrint::printerFailureSaysSo_data() {
    const QString addPrinter = qEnvironmentVariable("ADD_PDF_PRINTER");
    QTest::addColumn<QString>("fault");    // done while the printer dialog is open
    QTest::addColumn<QString>("repair");   // afterwards
    QTest::addColumn<QString>("sentence"); // part of what the preview then says
    QTest::newRow("printer refusing jobs")
        << QStringLiteral("cupsreject PDF") << QStringLiteral("cupsaccept PDF")
        << QString::fromUtf8(
               "L'imprimante «\u202fPDF\u202f» refuse les impressions pour l'instant.");
    QTest::newRow("printer removed")
        << QStringLiteral("lpadmin -x PDF") << addPrinter
        << QString::fromUtf8("L'imprimante «\u202fPDF\u202f» est introuvable");
}

// Guards against a print that fails in silence, or whose failure blocks the window: the
// preview stays open and says why, and nothing reaches the printer.
void TestBilanPrint::printerFailureSaysSo() {
    QFETCH(QString, fault);
    QFETCH(QString, repair);
    QFETCH(QString, sentence);
    bilan::BilanWindow window;
    openClass(window, {});
    bilan::PrintPreview* preview = openPreview(window);
    QVERIFY(preview != nullptr);
    const QStringList before = printedFiles();
    QPrintDialog* dialog = askPrinter(preview);
    QVERIFY(dialog != nullptr);
    QVERIFY(shell(fault));
    dialog->accept();
    const QString problem = preview->problem();
    QVERIFY(shell(repair));
    QVERIFY2(problem.startsWith(sentence), qPrintable(problem));
    QCOMPARE(window.findChild<bilan::PrintPreview*>(), preview);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QTest::qWait(1000);
    QCOMPARE(printedFiles(), before);
}

// Guards against a preview that offers to print with no printer at all.
void TestBilanPrint::noPrinterSaysSo() {
    QVERIFY(shell(QStringLiteral("lpadmin -x PDF")));
    bilan::BilanWindow window;
    openClass(window, {});
    bilan::PrintPreview* preview = openPreview(window);
    QVERIFY(shell(qEnvironmentVariable("ADD_PDF_PRINTER")));
    QVERIFY(preview != nullptr);
    QVERIFY(askPrinter(preview) == nullptr);
    QVERIFY2(preview->problem().startsWith(
                 QString::fromUtf8("Aucune imprimante n'est installée sur cet ordinateur")),
             qPrintable(preview->problem()));
}

QTEST_MAIN(TestBilanPrint)
#include "test_bilan_print.moc"
