// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "plainpbm.h"

#include <QFile>
#include <QTest>

class TestStaffPlainPbm : public QObject {
    Q_OBJECT
  private slots:
    void sameImageAsQtsReader_data();
    void sameImageAsQtsReader();
    void malformedBitmapsGiveANullImage_data();
    void malformedBitmapsGiveANullImage();
};

// Guards against the fast reader drifting from Qt's: a shifted bit or a swapped colour table
// would move every staff line.
void TestStaffPlainPbm::sameImageAsQtsReader_data() {
    QTest::addColumn<QByteArray>("bytes");
    for (int k = 1; k <= 8; ++k) {
        QFile file(QString(":/image%1.pbm").arg(k));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTest::addRow("image%d", k) << file.readAll();
    }
    QTest::newRow("comment line") << QByteArray("P1\n# drawn by hand\n3 2\n1 0 1\n0 1 0\n");
}

void TestStaffPlainPbm::sameImageAsQtsReader() {
    QFETCH(QByteArray, bytes);
    const QImage ours = staff::readPlainPbm(bytes);
    const QImage qts = QImage::fromData(bytes, "PBM");
    QVERIFY(!qts.isNull());
    QCOMPARE(ours.size(), qts.size());
    QCOMPARE(ours.convertToFormat(QImage::Format_RGB32), qts.convertToFormat(QImage::Format_RGB32));
}

// Guards against reading past the end of a damaged picture or inventing pixels.
void TestStaffPlainPbm::malformedBitmapsGiveANullImage_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("binary bitmap") << QByteArray("P4\n8 1\n\xff", 8);
    QTest::newRow("no size") << QByteArray("P1\n");
    QTest::newRow("zero width") << QByteArray("P1\n0 2\n");
    QTest::newRow("too few pixels") << QByteArray("P1\n3 2\n1 0 1 0 1");
    QTest::newRow("foreign digit") << QByteArray("P1\n2 1\n1 2");
}

void TestStaffPlainPbm::malformedBitmapsGiveANullImage() {
    QFETCH(QByteArray, bytes);
    QVERIFY(staff::readPlainPbm(bytes).isNull());
}

QTEST_GUILESS_MAIN(TestStaffPlainPbm)
#include "test_staff_plainpbm.moc"
