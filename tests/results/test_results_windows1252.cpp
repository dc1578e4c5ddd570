#include "windows1252.h"

#include <QTest>

class TestResultsWindows1252 : public QObject {
    Q_OBJECT
  private slots:
    void encode_data();
    void encode();
};

void TestResultsWindows1252::encode_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("plain ASCII") << QStringLiteral("Facile , Questions: 3")
                                 << QByteArray("Facile , Questions: 3");
    QTest::newRow("program's accents")
        << QString::fromUtf8("Résultat Très") << QByteArray("R\xe9sultat Tr\xe8s");
    QTest::newRow("Windows-only block") << QString::fromUtf8("€œ’") << QByteArray("\x80\x9c\x92");
    QTest::newRow("narrow no-break space")
        << QString::fromUtf8("4:05:31\u202fPM") << QByteArray("4:05:31?PM");
    QTest::newRow("Persian digits") << QString::fromUtf8("۱۶:۰۵") << QByteArray("??:??");
    QTest::newRow("outside the BMP is one character")
        << QString::fromUtf8("a\U0001F600b") << QByteArray("a?b");
    QTest::newRow("lone surrogate")
        << (QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b")) << QByteArray("a?b");
}

void TestResultsWindows1252::encode() {
    // Guards against wrong bytes for the program's accented texts, and against characters the
    // code page lacks being dropped, doubled or written as something other than one "?".
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(results::toWindows1252(text), bytes);
}

QTEST_GUILESS_MAIN(TestResultsWindows1252)
#include "test_results_windows1252.moc"
