// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupilname.h"

#include <QTest>

#include <pwd.h>

namespace {

// A password database of two accounts, one with a full name and one without.
QString accounts(const QString& login) {
    // Matching is exact, so only this one login yields a full name. Every other login, an empty
    // one included, gets an empty string, and the rows below expect pupilName to fall back to the
    // login itself.
    if (login == QStringLiteral("lea.martin")) {
        return QStringLiteral("Léa Martin");
    }
    return {};
}

} // namespace

// name() runs once for each row of name_data() with the lookup above, while passwordDatabase()
// reads the real system account database.
class TestBilanPupilName : public QObject {
    Q_OBJECT
  private slots:
    void name_data();
    void name();
    void passwordDatabase();
};

// Each row pairs a path with the name expected from it. A generic results file inside the drill's
// folder is named by the account folder above it, through the lookup when that gives a full name.
// Any other file is named by its base name once copy marks are stripped. A generic file outside
// the drill's folder is named by the folder holding it.
void TestBilanPupilName::name_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    QTest::newRow("account with a full name") << "/srv/comptes/lea.martin/Clavorine/Résultats.txt"
                                              << "Léa Martin";
    QTest::newRow("account without one") << "/srv/comptes/hugo.moreau/Clavorine/Résultats.txt"
                                         << "hugo.moreau";
    QTest::newRow("relative account path") << "lea.martin/Clavorine/Résultats.txt"
                                           << "Léa Martin";
    QTest::newRow("copy in an account") << "/srv/comptes/lea.martin/Clavorine/Résultats (2).txt"
                                        << "Léa Martin";
    QTest::newRow("file named after the pupil") << "/home/prof/classe-6B/Léa Martin.txt"
                                                << "Léa Martin";
    // Only the last extension is cut, so the dot after the initial stays in the name.
    QTest::newRow("dots in the name") << "classe-6B/L. Martin.txt"
                                      << "L. Martin";
    // With no extension, nothing is cut from the base name.
    QTest::newRow("no extension") << "classe-6B/Anaïs"
                                  << "Anaïs";
    // A bare copy tells nothing but where it was put.
    QTest::newRow("shared machine") << "/srv/postes/poste07/Résultats.txt"
                                    << "poste07";
    // The account folder is reached through the drill's folder here; with no full name for it, the
    // folder name itself is kept.
    QTest::newRow("shared machine, drill's folder") << "/srv/postes/poste07/Clavorine/Résultats.txt"
                                                    << "poste07";
    // A copy is the same pupil, whatever made it.
    QTest::newRow("key copy, numbered") << "/srv/postes/poste07/Résultats (3).txt"
                                        << "poste07";
    // The copy mark is stripped first, then the base is found to be the generic name, so the
    // parent folder names the pupil.
    QTest::newRow("key copy, Windows mark") << "cles/Résultats - Copie (2).txt"
                                            << "cles";
    QTest::newRow("Windows copy of a named file") << "classe/Léa Martin - Copie.txt"
                                                  << "Léa Martin";
    QTest::newRow("English Windows") << "classe/Léa Martin - Copy (3).txt"
                                     << "Léa Martin";
    QTest::newRow("GNOME copy") << "classe/Léa Martin (copie).txt"
                                << "Léa Martin";
    QTest::newRow("GNOME second copy") << "classe/Léa Martin (autre copie).txt"
                                       << "Léa Martin";
    QTest::newRow("GNOME third copy") << "classe/Léa Martin (3e copie).txt"
                                      << "Léa Martin";
    QTest::newRow("GNOME, English") << "classe/Léa Martin (another copy).txt"
                                    << "Léa Martin";
    QTest::newRow("macOS copy") << "classe/Léa Martin copie 2.txt"
                                << "Léa Martin";
    QTest::newRow("macOS, English") << "classe/Léa Martin copy.txt"
                                    << "Léa Martin";
    QTest::newRow("download, no blank") << "classe/Léa Martin(1).txt"
                                        << "Léa Martin";
    QTest::newRow("old Windows prefix") << "classe/Copie de Léa Martin.txt"
                                        << "Léa Martin";
    QTest::newRow("old Windows, English") << "classe/Copy (2) of Léa Martin.txt"
                                          << "Léa Martin";
    // Marks stack: a prefix and two suffixes are all removed from one name before the generic name
    // is recognised.
    QTest::newRow("copy of a copy") << "cles/Copie de Résultats - Copie (2) (1).txt"
                                    << "cles";
    // When stripping a mark would leave nothing, the mark itself is kept as the name.
    QTest::newRow("a name that is only a mark") << "classe/(2).txt"
                                                << "(2)";
    // A mark is removed only as a whole word, so a last word that merely starts like one stays.
    QTest::newRow("a name ending like a word") << "classe/Léa Copiette.txt"
                                               << "Léa Copiette";
    // The generic name is recognised in capitals and, in the next two rows, with a composed or a
    // decomposed accent.
    QTest::newRow("upper case, no accent") << "cles/Nina/RESULTATS.TXT"
                                           << "Nina";
    QTest::newRow("upper case accent") << "cles/Nina/RÉSULTATS.txt"
                                       << "Nina";
    QTest::newRow("decomposed accent from a key") << "cles/Nina/Re\u0301sultats.txt"
                                                  << "Nina";
    // Extra words around the generic name make it an ordinary pupil name.
    QTest::newRow("not a copy mark") << "cles/Résultats de Nina.txt"
                                     << "Résultats de Nina";
    // With no folder above it, the generic name's own base is all there is to show.
    QTest::newRow("no folder to name it by") << "Résultats.txt"
                                             << "Résultats";
    // At the root, the drill's folder has no account folder above it, so the base name is used
    // once its copy mark is stripped.
    QTest::newRow("Clavorine at the root") << "/Clavorine/Résultats (1).txt"
                                           << "Résultats";
}

// Guards against pupils shown as "Résultats", as a whole path, or under another pupil's name.
void TestBilanPupilName::name() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(bilan::pupilName(path, accounts), expected);
}

// Guards against a database read that keeps the gecos' office and telephone fields, or finds
// nothing for a real account.
void TestBilanPupilName::passwordDatabase() {
    // An unknown account gives an empty string, not its login.
    QCOMPARE(bilan::accountFullName(QStringLiteral("no-such-account-here")), QString());
    // The expectation relies on root's full name field beginning with root.
    QCOMPARE(bilan::accountFullName(QStringLiteral("root")), QStringLiteral("root"));
    // Looks for an account whose gecos has a comma after a non-empty first field; the expected
    // full name is that first field, trimmed.
    setpwent();
    while (const passwd* entry = getpwent()) {
        const QByteArray gecos(entry->pw_gecos);
        if (gecos.contains(',') && !gecos.startsWith(',')) {
            const QString login = QString::fromLocal8Bit(entry->pw_name);
            const QString expected = QString::fromLocal8Bit(gecos.left(gecos.indexOf(',')));
            // The enumeration is closed before comparing, because a failing QCOMPARE returns from
            // the function and would leave it open.
            endpwent();
            QCOMPARE(bilan::accountFullName(login), expected.trimmed());
            return;
        }
    }
    endpwent();
    // On a machine with no such account the check cannot run, so it is skipped rather than
    // reported as passed.
    QSKIP("no account here has a gecos with several fields");
}

QTEST_GUILESS_MAIN(TestBilanPupilName)
#include "test_bilan_pupilname.moc"
