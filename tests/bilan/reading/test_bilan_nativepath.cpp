// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "nativepath.h"

#include <QTest>

class TestBilanNativePath : public QObject {
    Q_OBJECT
  private slots:
    void roundTrip_data();
    void roundTrip();
};

void TestBilanNativePath::roundTrip_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");

    const QString replacement(QChar::ReplacementCharacter);
    QTest::newRow("UTF-8") << QByteArray("/home/élève/Résultats.txt")
                           << QString::fromUtf8("/home/élève/Résultats.txt");
    QTest::newRow("four-byte character")
        << QByteArray("\xF0\x9D\x84\x9E.txt") << QString::fromUtf8("\xF0\x9D\x84\x9E.txt");
    QTest::newRow("Latin-1 byte") << QByteArray("latin\xE9.txt")
                                  << QStringLiteral("latin") + replacement + QStringLiteral(".txt");
    QTest::newRow("sequence cut short at the end")
        << QByteArray("a\xC3") << QStringLiteral("a") + replacement;
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << replacement + replacement;
    QTest::newRow("surrogate written as UTF-8")
        << QByteArray("\xED\xB3\xA9") << replacement + replacement + replacement;
    QTest::newRow("past U+10FFFF")
        << QByteArray("\xF4\x90\x80\x80") << replacement + replacement + replacement + replacement;
}

// Guards against a file name that is not UTF-8 coming back as other bytes, so that the file
// is "missing" or an export writes a file of another name.
void TestBilanNativePath::roundTrip() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);

    const QString path = bilan::pathFromNative(bytes);
    QCOMPARE(bilan::nativePath(path), bytes);
    QCOMPARE(bilan::displayedPath(path), shown);
}

QTEST_GUILESS_MAIN(TestBilanNativePath)
#include "test_bilan_nativepath.moc"
