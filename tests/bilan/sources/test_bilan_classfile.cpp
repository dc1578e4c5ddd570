// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classfile.h"
#include "dateform.h"
#include "timestamp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Builds one saved-class fixture whose paths are split between the class folder and a second,
// unrelated folder. Tests can rebuild the same class under a renamed folder and compare it with
// what was loaded. The file names hold accents, spaces and parentheses, and the fixture sets every
// kind of field: a name, a date form, each filter and a closed file.
bilan::Classe sixiemeB(const QString& folder, const QString& elsewhere) {
    bilan::Classe classe;
    classe.folders = {folder, folder + QStringLiteral("/comptes"), elsewhere};
    classe.files = {folder + QString::fromUtf8("/cles/Résultats (3).txt"),
                    elsewhere + QString::fromUtf8("/Léa Martin.txt")};
    classe.names.insert(folder + QString::fromUtf8("/cles/Résultats (3).txt"),
                        QString::fromUtf8("Anaïs Leroy"));
    classe.names.insert(elsewhere + QString::fromUtf8("/Léa Martin.txt"),
                        QString::fromUtf8("Léa M."));
    // The date form is stored as its index in the list from allDateForms(), found by dateFormIndex
    // from the US English timestamp form.
    classe.dateForms.insert(folder + QString::fromUtf8("/cles/Résultats (3).txt"),
                            bilan::dateFormIndex(results::timestampForm(
                                QLocale(QLocale::English, QLocale::UnitedStates))));
    classe.filters.cle = 2;
    classe.filters.niveau = 5;
    classe.filters.period = bilan::PeriodPreset::Trimestre2;
    classe.closed = {folder + QString::fromUtf8("/comptes/parti/Clavorine/Résultats.txt")};
    return classe;
}

// A file that cannot be opened reads as an empty array, so a missing file and an empty one compare
// equal here.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed QVERIFY or QCOMPARE here returns only from this helper; the test that called it goes on
// running but is already marked failed.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

// Each slot ending in _data supplies the rows that QTest feeds to the slot of the same name, read
// there with QFETCH.
class TestBilanClassFile : public QObject {
    Q_OBJECT
  private slots:
    void reopened();
    void moved();
    void everyDateForm();
    void tolerant_data();
    void tolerant();
    void broken_data();
    void broken();
    void fullDisk();
    void calendar_data();
    void calendar();
    void className_data();
    void className();
};

// Guards against a saved class that reopens with a folder, a file, a pupil's name, a file the
// teacher closed or a filter lost or changed.
void TestBilanClassFile::reopened() {
    QTemporaryDir root;
    QTemporaryDir other;
    const bilan::Classe classe = sixiemeB(root.path(), other.path());
    const QString path = root.filePath(QStringLiteral("6B.classe"));
    // saveClass returns an empty string on success and a message otherwise; the loaded class is
    // compared whole through its equality operator.
    QCOMPARE(bilan::saveClass(classe, path), QString());
    QCOMPARE(bilan::loadClass(path).classe, classe);

    bilan::Classe custom = classe;
    // Clearing the filters first leaves cle, niveau and the period at their defaults, so only a
    // custom date range with no preset period is checked.
    custom.filters = {};
    custom.filters.from = QDate(2026, 11, 2);
    custom.filters.to = QDate(2026, 11, 30);
    QCOMPARE(bilan::saveClass(custom, path), QString());
    const bilan::LoadedClass loaded = bilan::loadClass(path);
    QCOMPARE(loaded.problem, QString());
    QCOMPARE(loaded.classe, custom);
}

// Guards against a class folder that no longer opens once moved or copied to another disk.
void TestBilanClassFile::moved() {
    QTemporaryDir root;
    QTemporaryDir other;
    const QString before = root.filePath(QStringLiteral("avant"));
    const QString after = root.filePath(QStringLiteral("apres"));
    QVERIFY(QDir().mkpath(before));
    QCOMPARE(bilan::saveClass(sixiemeB(before, other.path()), before + "/6B.classe"), QString());
    // The saved bytes must not hold the class folder's absolute path, so paths under it follow the
    // folder when it is renamed.
    QVERIFY(!contents(before + "/6B.classe").contains(before.toUtf8()));
    QVERIFY(QDir().rename(before, after));
    // Paths under the other folder, which was not moved, must come back unchanged while those
    // under the class folder now start with the new name.
    QCOMPARE(bilan::loadClass(after + "/6B.classe").classe, sixiemeB(after, other.path()));
}

// Guards against a date form the teacher picked that a class file cannot keep, or brings back
// as another: forms are saved by what they are made of, not by their place in a list.
void TestBilanClassFile::everyDateForm() {
    QTemporaryDir root;
    bilan::Classe classe;
    // One file per known form, keyed 0.txt, 1.txt and so on, so every index in allDateForms() is
    // saved and read back.
    for (int form = 0; form < static_cast<int>(bilan::allDateForms().size()); ++form) {
        classe.dateForms.insert(root.filePath(QStringLiteral("%1.txt").arg(form)), form);
    }
    const QString path = root.filePath(QStringLiteral("formes.classe"));
    QCOMPARE(bilan::saveClass(classe, path), QString());
    QCOMPARE(bilan::loadClass(path).classe.dateForms, classe.dateForms);
}

void TestBilanClassFile::tolerant_data() {
    QTest::addColumn<QByteArray>("json");
    // folders | files | names | dates | cle niveau period from to
    QTest::addColumn<QString>("expected");

    // With only the format key, cle and niveau read as -1, there is no period (printed as "-"),
    // and invalid dates print as empty strings.
    QTest::newRow("format only") << QByteArray(R"({"format": "lecture-cles-bilan classe"})")
                                 << " |  |  |  | -1 -1 -  ";
    // Each ill-typed value is dropped alone: a string for the folders, the number and the empty
    // path among the files, and the number among the names. In this row none of the filters
    // survives.
    QTest::newRow("fields of the wrong type")
        << QByteArray(R"({"format": "lecture-cles-bilan classe", "dossiers": "a",
                          "fichiers": [3, "b.txt", ""], "eleves": {"b.txt": 4, "c.txt": "Nina"},
                          "filtres": {"cle": "SOL", "niveau": 4, "periode": "trimestre9",
                                      "du": "hier"}})")
        << " | b.txt | c.txt=Nina |  | -1 -1 -  ";
    // A cle of 8 is dropped while niveau 7 and the period key "mois" are kept.
    QTest::newRow("clef beyond the table") << QByteArray(R"({"format": "lecture-cles-bilan classe",
                          "filtres": {"cle": 8, "niveau": 7, "periode": "mois"}})")
                                           << " |  |  |  | -1 7 mois  ";
    // Only c.txt survives: a form with an unknown language or pattern, a non-object value and an
    // empty key are all dropped.
    QTest::newRow("date forms typed by hand, unknown or ill-typed")
        << QByteArray(R"({"format": "lecture-cles-bilan classe", "dates": {
                          "a.txt": {"langue": "xx", "date": "qq/y", "heure": "zz"},
                          "b.txt": 3, "": {"langue": "en_US", "date": "M/d/yy"},
                          "c.txt": {"langue": "en_Latn_US", "date": "M/d/yy",
                                    "heure": "h:mm:ss AP"}}})")
        << QString::fromUtf8(" |  |  | c.txt=mois/jour/année | -1 -1 -  ");
}

// Guards against a class file from an older or hand-edited save refused or read with values
// the view cannot show.
void TestBilanClassFile::tolerant() {
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("c.classe"));
    // The JSON is written as raw bytes so that values saveClass would never produce can be fed to
    // loadClass.
    write(path, json);
    const bilan::LoadedClass loaded = bilan::loadClass(path);
    // A tolerant load reports no problem even when it drops values.
    QCOMPARE(loaded.problem, QString());
    const QDir folder(root.path());
    // Loaded paths are absolute; they are made relative to the class file's folder so rows can
    // write them as they appear in the JSON, e.g. "b.txt".
    const auto relative = [&](const QStringList& paths) {
        QStringList list;
        for (const QString& p : paths) {
            list << folder.relativeFilePath(p);
        }
        return list.join(u',');
    };
    QStringList names;
    for (auto it = loaded.classe.names.begin(); it != loaded.classe.names.end(); ++it) {
        names << folder.relativeFilePath(it.key()) + u'=' + it.value();
    }
    QStringList dates;
    for (auto it = loaded.classe.dateForms.begin(); it != loaded.classe.dateForms.end(); ++it) {
        // The stored index is turned back into its form's field order so the row can show which
        // form was kept.
        dates << folder.relativeFilePath(it.key()) + u'=' +
                     bilan::allDateForms()[it.value()].fieldOrder();
    }
    const bilan::TallyFilter& f = loaded.classe.filters;
    const QString period =
        f.period ? QString::fromUtf8(bilan::periodRow(*f.period).key) : QStringLiteral("-");
    // The multi-argument arg() takes only strings, so the two integers go through single arg()
    // calls. Each call fills the lowest placeholders still left, %5 then %6, before the last three
    // strings fill %7 to %9.
    QCOMPARE(QStringLiteral("%1 | %2 | %3 | %4 | %5 %6 %7 %8 %9")
                 .arg(relative(loaded.classe.folders), relative(loaded.classe.files),
                      names.join(u','), dates.join(u','))
                 .arg(f.cle)
                 .arg(f.niveau)
                 .arg(period, f.from.toString(Qt::ISODate), f.to.toString(Qt::ISODate)),
             expected);
}

void TestBilanClassFile::broken_data() {
    QTest::addColumn<QByteArray>("bytes"); // null: no file at all; "/": a folder
    QTest::addColumn<QString>("why");

    const QString notOurs =
        QStringLiteral("n'est pas une classe enregistrée par ce programme, ou il a été abîmé.");
    QTest::newRow("cut short") << QByteArray(R"({"format": "lecture-cles-bilan classe", "doss)")
                               << notOurs;
    // The length is given because the literal holds a NUL byte that would otherwise end it.
    QTest::newRow("binary") << QByteArray("\x00\xff\x13\x37", 4) << notOurs;
    // An empty but non-null array, so broken() writes a zero-byte file, unlike the null array of
    // the "missing" row.
    QTest::newRow("empty") << QByteArray("") << notOurs;
    QTest::newRow("a list") << QByteArray(R"(["lecture-cles-bilan classe"])") << notOurs;
    QTest::newRow("another program's JSON") << QByteArray(R"({"name": "x"})") << notOurs;
    QTest::newRow("missing") << QByteArray() << QStringLiteral("n'existe pas.");
    QTest::newRow("a folder") << QByteArray("/") << QStringLiteral("n'est pas un fichier.");
}

// Guards against a damaged or foreign file opened as an empty class without a word, or a
// crash on it.
void TestBilanClassFile::broken() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("c.classe"));
    // "/" marks a row where a folder stands at the class file's path.
    if (bytes == "/") {
        QVERIFY(QDir().mkdir(path));
    } else if (!bytes.isNull()) {
        write(path, bytes);
    }
    const bilan::LoadedClass loaded = bilan::loadClass(path);
    // The message puts narrow no-break spaces inside the guillemets around the path, then adds the
    // row's reason.
    QCOMPARE(loaded.problem,
             QStringLiteral("Le fichier de classe «\u202f%1\u202f» %2").arg(path, why));
    // Whatever the failure, the class comes back default-constructed, not partly filled.
    QCOMPARE(loaded.classe, bilan::Classe());
}

// Guards against a save cut short by a full disk that leaves a broken class file, or says
// nothing. A file-size limit stands in for the full disk.
void TestBilanClassFile::fullDisk() {
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("6B.classe"));
    bilan::Classe small;
    small.folders = {root.path()};
    // A first small save leaves a previous file whose bytes must survive the failed save.
    QCOMPARE(bilan::saveClass(small, path), QString());
    const QByteArray before = contents(path);

    bilan::Classe large = small;
    // 500 long paths make the class file larger than the 4096-byte limit set below.
    for (int i = 0; i < 500; ++i) {
        large.files << root.filePath(QStringLiteral("eleve%1/Clavorine/Résultats.txt").arg(i));
    }
    rlimit old{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default a write past RLIMIT_FSIZE sends SIGXFSZ, which ends the process; ignoring it
    // makes the write fail instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    // Only the soft limit is lowered, so the old one can be set back.
    tight.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const QString problem = bilan::saveClass(large, path);
    // The limit and handler are restored before any QCOMPARE, because a failing compare returns at
    // once and would leave them in place for later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(problem,
             QStringLiteral("La classe n'a pas pu être enregistrée entière dans «\u202f%1\u202f» "
                            "(disque plein\u202f?)\u202f; le fichier d'avant est resté tel quel.")
                 .arg(path));
    QCOMPARE(contents(path), before);
    // The failed save must leave no other file behind in the folder.
    QCOMPARE(QDir(root.path()).entryList(QDir::Files), QStringList{"6B.classe"});
}

void TestBilanClassFile::calendar_data() {
    QTest::addColumn<QByteArray>("json"); // the "calendrier" field; null: a class without one
    QTest::addColumn<bilan::SchoolCalendar>("expected");

    using bilan::Division;
    // The calendar maps each school year, keyed by the year it starts, to its list of periods.
    const bilan::SchoolCalendar terms{Division::Trimestres,
                                      {{2025,
                                        {{QDate(2025, 9, 1), QDate(2025, 11, 28)},
                                         {QDate(2025, 12, 1), QDate(2026, 3, 6)},
                                         {QDate(2026, 3, 9), QDate(2026, 7, 3)}}}}};
    // A null row adds no "calendrier" key, and the loaded calendar must equal a
    // default-constructed one.
    QTest::newRow("an older class: the calendar's terms")
        << QByteArray() << bilan::SchoolCalendar();
    QTest::newRow("three terms") << QByteArray(R"({"decoupage": "trimestres", "dates": {
            "2025-2026": [{"du": "2025-09-01", "au": "2025-11-28"},
                          {"du": "2025-12-01", "au": "2026-03-06"},
                          {"du": "2026-03-09", "au": "2026-07-03"}]}})")
                                 << terms;
    // The second year's first semester ends on 29 February 2028, a date that exists only in a leap
    // year.
    QTest::newRow("semesters of two years, one in a leap year")
        << QByteArray(R"({"decoupage": "semestres", "dates": {
            "2026-2027": [{"du": "2026-09-01", "au": "2027-01-22"},
                          {"du": "2027-01-25", "au": "2027-07-02"}],
            "2027-2028": [{"du": "2027-08-30", "au": "2028-02-29"},
                          {"du": "2028-03-01", "au": "2028-07-07"}]}})")
        << bilan::SchoolCalendar{Division::Semestres,
                                 {{2026,
                                   {{QDate(2026, 9, 1), QDate(2027, 1, 22)},
                                    {QDate(2027, 1, 25), QDate(2027, 7, 2)}}},
                                  {2027,
                                   {{QDate(2027, 8, 30), QDate(2028, 2, 29)},
                                    {QDate(2028, 3, 1), QDate(2028, 7, 7)}}}}};
    // Days that make no school year are left to the calendar, the rest kept.
    QTest::newRow("typed by hand, some wrong")
        << QByteArray(R"({"decoupage": "quadrimestres", "dates": {
            "2025-2026": [{"du": "2025-09-01", "au": "2025-11-28"},
                          {"du": "2025-12-01", "au": "2026-03-06"},
                          {"du": "2026-03-09", "au": "2026-07-03"}],
            "2026-2027": [{"du": "2027-03-09", "au": "2026-07-03"}, 4, {}],
            "2027": [], "x": "y"}})")
        << terms;
    // A string where an object is expected gives a default calendar, still without a problem
    // message.
    QTest::newRow("ill-typed") << QByteArray(R"("trimestres")") << bilan::SchoolCalendar();
}

// Guards against the school's own terms lost, changed or made up by a save and a reopening,
// and against an older or hand-edited class file that does not open.
void TestBilanClassFile::calendar() {
    QFETCH(QByteArray, json);
    QFETCH(bilan::SchoolCalendar, expected);
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("5B.classe"));
    // The folder "." must resolve to the class file's own folder, as checked after loading.
    QByteArray file(R"({"format": "lecture-cles-bilan classe", "dossiers": ["."])");
    if (!json.isNull()) {
        file += R"(, "calendrier": )" + json;
    }
    write(path, file + '}');
    const bilan::LoadedClass loaded = bilan::loadClass(path);
    QCOMPARE(loaded.problem, QString());
    QVERIFY(loaded.classe.calendar == expected);
    QCOMPARE(loaded.classe.folders, QStringList{root.path()});

    // Saving what a tolerant load kept and reading it again must give the same calendar.
    QCOMPARE(bilan::saveClass(loaded.classe, path), QString());
    QVERIFY(bilan::loadClass(path).classe.calendar == expected);
}

void TestBilanClassFile::className_data() {
    QTest::addColumn<QString>("classFile");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("expected");

    const QStringList folder{QString::fromUtf8("/srv/écoles/5B")};
    // With no folders, the name is the class file's name without ".classe".
    QTest::newRow("a class file") << "/home/prof/5B.classe" << QStringList() << "5B";
    // Only the last extension is removed, and the class file's name wins over the folder's.
    QTest::newRow("a class file before its folders")
        << QString::fromUtf8("/home/prof/6e B.2025.classe") << folder
        << QString::fromUtf8("6e B.2025");
    // With no class file, the first folder's last component names the class.
    QTest::newRow("a folder") << "" << folder << "5B";
    // A trailing slash on the first folder is ignored; later folders play no part.
    QTest::newRow("a folder given with its slash")
        << "" << QStringList{QStringLiteral("/srv/classes/4A/"), QStringLiteral("/srv/x")} << "4A";
    QTest::newRow("neither") << "" << QStringList() << "";
}

// Guards against a report or bulletin that names no class when one was opened, names it with
// its extension, or takes the folder's name over the class file's.
void TestBilanClassFile::className() {
    QFETCH(QString, classFile);
    QFETCH(QStringList, folders);
    QFETCH(QString, expected);
    QCOMPARE(bilan::className(classFile, folders), expected);
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestBilanClassFile)
#include "test_bilan_classfile.moc"
