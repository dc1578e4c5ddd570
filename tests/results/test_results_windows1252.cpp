// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows1252.h"

#include <QTest>

#include <iconv.h>

class TestResultsWindows1252 : public QObject {
    Q_OBJECT
  private slots:
    void encode_data();
    void encode();
    void agreesWithSystemConverter();
    void decodesEveryByteBack();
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
    QTest::newRow("Latin-1 edges")
        << QString::fromUtf8("\u00a0\u00ff\u0100") << QByteArray("\xa0\xff?");
    QTest::newRow("control characters the code page puts elsewhere")
        << QString::fromUtf8("\u0080\u0092") << QByteArray("??");
    QTest::newRow("narrow no-break space")
        << QString::fromUtf8("4:05:31\u202fPM") << QByteArray("4:05:31?PM");
    QTest::newRow("Persian digits") << QString::fromUtf8("۱۶:۰۵") << QByteArray("??:??");
    QTest::newRow("outside the BMP is one character")
        << QString::fromUtf8("a\U0001F600b") << QByteArray("a?b");
    QTest::newRow("lone surrogate")
        << (QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b")) << QByteArray("a?b");
}

// Agrees with the system's own converter on every character of the BMP, except the five bytes
// the code page leaves unassigned, which stand for the control characters of the same number.
void TestResultsWindows1252::agreesWithSystemConverter() {
    // Guards against a wrong or missing entry in the encoder's table.
    const iconv_t converter = iconv_open("WINDOWS-1252", "UTF-16LE");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        QSKIP("no Windows-1252 converter on this system");
    }
    int mismatches = 0;
    for (char16_t unit = 1; unit < 0xD800; ++unit) {
        char in[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
        char out[4] = {};
        char* inPointer = in;
        char* outPointer = out;
        std::size_t inLeft = sizeof in;
        std::size_t outLeft = sizeof out;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        const bool known = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) == 0;
        const bool unassigned =
            unit == 0x81 || unit == 0x8D || unit == 0x8F || unit == 0x90 || unit == 0x9D;
        const QByteArray expected = known        ? QByteArray(out, outPointer - out)
                                    : unassigned ? QByteArray(1, static_cast<char>(unit))
                                                 : QByteArray("?");
        const QString text{QChar(unit)};
        if (results::toWindows1252(text) != expected ||
            results::inWindows1252(text) != (known || unassigned)) {
            qWarning("U+%04X: %s", unit, results::toWindows1252(text).toHex().constData());
            ++mismatches;
        }
    }
    iconv_close(converter);
    QCOMPARE(mismatches, 0);
}

void TestResultsWindows1252::encode() {
    // Guards against wrong bytes for the program's accented texts, and against characters the
    // code page lacks being dropped, doubled or written as something other than one "?".
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(results::toWindows1252(text), bytes);
}

// Guards the reader of a results file against a byte it shows as another character: every byte
// decodes to the character that encodes back to it.
void TestResultsWindows1252::decodesEveryByteBack() {
    QByteArray everyByte;
    for (int byte = 0; byte < 256; ++byte) {
        everyByte += static_cast<char>(byte);
    }
    const QString text = results::fromWindows1252(everyByte);
    QCOMPARE(text.size(), 256);
    QCOMPARE(results::toWindows1252(text), everyByte);
    QCOMPARE(results::fromWindows1252("R\xe9sultat \x80\x9c"), QString::fromUtf8("Résultat €œ"));
}

QTEST_GUILESS_MAIN(TestResultsWindows1252)
#include "test_results_windows1252.moc"
