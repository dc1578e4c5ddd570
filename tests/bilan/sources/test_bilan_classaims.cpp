// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classfile.h"
#include "sourceset.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Flattens the thresholds and the aim into one line, "fragile/satisfaisante/tresBonne | seances
// cle niveau pourcent", so a failed comparison shows every value. Read from a file that has
// neither, it gives "50/70/85 | 0 -1 -1 0".
QString described(const bilan::ClassAims& aims) {
    const bilan::Objectif& o = aims.objectif;
    return QStringLiteral("%1/%2/%3 | %4 %5 %6 %7")
        .arg(aims.seuils.fragile)
        .arg(aims.seuils.satisfaisante)
        .arg(aims.seuils.tresBonne)
        .arg(o.seances)
        .arg(o.cle)
        .arg(o.niveau)
        .arg(o.pourcent);
}

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Comparing the count written with the size catches a short write before the class file is
    // read back.
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

// QTest::addColumn and QFETCH can only carry a type registered with the meta-type system.
Q_DECLARE_METATYPE(bilan::ClassAims)

class TestBilanClassAims : public QObject {
    Q_OBJECT
  private slots:
    void roundTrip_data();
    void roundTrip();
    void read_data();
    void read();
    void listedClass();
};

void TestBilanClassAims::roundTrip_data() {
    QTest::addColumn<bilan::ClassAims>("aims");
    QTest::newRow("defaults, no aim") << bilan::ClassAims{};
    // Thresholds come first and the aim second in the braces. Any field left out keeps its default
    // member value.
    QTest::newRow("thresholds and a bare aim") << bilan::ClassAims{{40, 60, 90}, {2}};
    QTest::newRow("every condition") << bilan::ClassAims{{1, 2, 100}, {3, 7, 7, 100}};
    QTest::newRow("clef alone") << bilan::ClassAims{{}, {1, 0}};
    QTest::newRow("level and % alone") << bilan::ClassAims{{}, {5, -1, 3, 70}};
}

// Guards against thresholds or an aim, or one of its conditions, lost or changed on the way
// through a class file.
void TestBilanClassAims::roundTrip() {
    QFETCH(bilan::ClassAims, aims);
    QTemporaryDir root;
    bilan::Classe classe;
    // The class needs at least one folder to be saved, so the 6B folder is listed even though it
    // is never created.
    classe.folders = {root.filePath(QStringLiteral("6B"))};
    classe.aims = aims;
    const QString path = root.filePath(QStringLiteral("6B.classe"));
    // An empty string from saveClass means the save succeeded. Any other string is the problem
    // found.
    QCOMPARE(bilan::saveClass(classe, path), QString());
    const bilan::LoadedClass loaded = bilan::loadClass(path);
    QCOMPARE(loaded.problem, QString());
    // Comparing the described strings first gives a readable message, because QCOMPARE on
    // ClassAims has no way to print its fields.
    QCOMPARE(described(loaded.classe.aims), described(aims));
    QCOMPARE(loaded.classe, classe);
}

void TestBilanClassAims::read_data() {
    QTest::addColumn<QByteArray>("fields");
    QTest::addColumn<QString>("expected"); // fragile/satisfaisante/très bonne | aim
    // Empty fields give a file holding only its format key. Every threshold and aim condition then
    // takes its default.
    QTest::newRow("a class file from before them") << QByteArray() << "50/70/85 | 0 -1 -1 0";
    QTest::newRow("thresholds kept")
        << QByteArray(R"("seuils": {"fragile": 45, "satisfaisante": 65, "tres_bonne": 80})")
        << "45/65/80 | 0 -1 -1 0";
    // With fragile 70 above satisfaisante 65, all three thresholds fall back to 50/70/85, not only
    // the one out of order.
    QTest::newRow("thresholds out of order")
        << QByteArray(R"("seuils": {"fragile": 70, "satisfaisante": 65, "tres_bonne": 80})")
        << "50/70/85 | 0 -1 -1 0";
    QTest::newRow("a threshold missing")
        << QByteArray(R"("seuils": {"fragile": 40, "tres_bonne": 80})") << "50/70/85 | 0 -1 -1 0";
    QTest::newRow("thresholds of the wrong type")
        << QByteArray(R"("seuils": [40, 60, 80])") << "50/70/85 | 0 -1 -1 0";
    QTest::newRow("an aim with every condition")
        << QByteArray(R"("objectif": {"seances_par_semaine": 2, "cle": 2, "niveau": 5,
                                      "pourcent_justes": 75})")
        << "50/70/85 | 2 2 5 75";
    // Sessions 3 is kept, while the key, the level and the percentage (101 is above 100) fall back
    // to -1, -1 and 0.
    QTest::newRow("conditions that make no sense left out")
        << QByteArray(R"("objectif": {"seances_par_semaine": 3, "cle": 8, "niveau": 4,
                                      "pourcent_justes": 101})")
        << "50/70/85 | 3 -1 -1 0";
    // Eight sessions a week cannot fit in seven days, so the whole aim is dropped, its valid key 1
    // included.
    QTest::newRow("more sessions than days")
        << QByteArray(R"("objectif": {"seances_par_semaine": 8, "cle": 1})")
        << "50/70/85 | 0 -1 -1 0";
    // Without a session count the whole aim goes, its key and percentage with it.
    QTest::newRow("no sessions, no aim")
        << QByteArray(R"("objectif": {"cle": 1, "pourcent_justes": 80})") << "50/70/85 | 0 -1 -1 0";
}

// Guards against an older or hand-edited class file refused, or read with thresholds that
// leave a level out or an aim no week could meet.
void TestBilanClassAims::read() {
    QFETCH(QByteArray, fields);
    QFETCH(QString, expected);
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("c.classe"));
    // The comma is added only when there are fields. An empty row then gives the JSON object
    // {"format": "lecture-cles-bilan classe"}.
    write(path, R"({"format": "lecture-cles-bilan classe")" +
                    (fields.isEmpty() ? QByteArray() : ", " + fields) + "}");
    const bilan::LoadedClass loaded = bilan::loadClass(path);
    // Bad values are replaced by defaults, not reported: the file still loads with no problem.
    QCOMPARE(loaded.problem, QString());
    QCOMPARE(described(loaded.classe.aims), expected);
}

// Guards against a class listed in another bringing its own thresholds and aim, which belong to
// the class file the teacher opened.
void TestBilanClassAims::listedClass() {
    QTemporaryDir root;
    const QString inner = root.filePath(QStringLiteral("groupe.classe"));
    const QString outer = root.filePath(QStringLiteral("6B.classe"));
    bilan::Classe groupe;
    groupe.aims = {{30, 40, 50}, {4}};
    QCOMPARE(bilan::saveClass(groupe, inner), QString());
    bilan::Classe classe;
    // The outer class lists the inner class file among its files, so reading the outer one also
    // reaches the inner one.
    classe.files = {inner};
    classe.aims = {{45, 65, 80}, {2, 0}};
    QCOMPARE(bilan::saveClass(classe, outer), QString());
    bilan::SourceSet sources(QLocale::c(), bilan::SourceSet::Mode::Once);
    const std::vector<bilan::SourceSet::ClassRead> read = sources.add({outer});
    // Only the class file passed to add is returned as a class read; the one it lists is not.
    QCOMPARE(read.size(), std::size_t(1));
    // The result must be the outer 45/65/80 with two sessions, not groupe's 30/40/50 with four.
    QCOMPARE(described(read.front().aims), described(classe.aims));
}

QTEST_GUILESS_MAIN(TestBilanClassAims)
#include "test_bilan_classaims.moc"
