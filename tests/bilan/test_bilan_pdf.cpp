#include "charts.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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

} // namespace

class TestBilanPdf : public QObject {
    Q_OBJECT
  private slots:
    void report();
};

// Guards against a report whose chart is missing, blank or drawn in the wrong series.
void TestBilanPdf::report() {
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("bilan.pdf"));
    QCOMPARE(run(QStringLiteral(BILAN_PROGRAM),
                 {QStringLiteral("--pdf"), pdf, QStringLiteral(FIXTURES "/poste1.txt")}),
             QByteArray());
    QVERIFY(run(QStringLiteral(PDFINFO), {pdf}).contains("Pages:           1\n"));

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

QTEST_GUILESS_MAIN(TestBilanPdf)
#include "test_bilan_pdf.moc"
