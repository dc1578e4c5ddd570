#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes a made-up school year 2025-26 of results files, to try the teacher's view as a teacher
would: four classes of about 25 pupils in one accounts folder, and one class folder of renamed
home files with the everyday accidents (a USB key copied twice, a pupil arriving in January, one
changing name in March, file-manager copies).

    scripts/make-school-year.py OUTPUT_FOLDER [--seed N]

OUTPUT_FOLDER/comptes/<login>/Clavorine/Résultats.txt   every pupil of 6A, 5B, 4C and 3D
OUTPUT_FOLDER/classe-5B/<Prénom Nom>.txt                   5B as a teacher collects it by hand
OUTPUT_FOLDER/eleves.tsv                                   class, login, name, lines, exercises
"""
import argparse
import datetime
import random
import unicodedata
from pathlib import Path

FIRST_NAMES = ["Léa", "Louis", "Emma", "Gabriel", "Jade", "Raphaël", "Louise", "Arthur", "Alice",
               "Jules", "Chloé", "Adam", "Lina", "Maël", "Rose", "Lucas", "Anna", "Hugo", "Mia",
               "Noah", "Inès", "Paul", "Zoé", "Nathan", "Élise", "Théo", "Manon", "Sacha",
               "Anaïs", "Tom", "Camille", "Éloïse", "Noé", "Lou", "Victor", "Ambre"]
LAST_NAMES = ["Martin", "Bernard", "Dubois", "Thomas", "Robert", "Richard", "Petit", "Durand",
              "Leroy", "Moreau", "Simon", "Laurent", "Lefèvre", "Michel", "Garcia", "David",
              "Bertrand", "Roux", "Vincent", "Fournier", "Morel", "Girard", "André", "Mercier",
              "Dupont", "Lambert", "Bonnet", "François", "Martinez", "Guérin", "Blanc", "Faure"]
# The drill's phrases and level texts, trailing blanks included.
CLEFS = ["en clé de SOL ", "en clé d'UT3 ", "en clé de FA4 ", "en clé d'UT2 ", "en clé de FA3 ",
         "en clé d'UT1 ", "en clé d'UT4 ", "en système SOL et FA "]
LEVELS = {1: "Très facile", 2: "Facile", 3: "Difficulté moyenne ", 5: "Difficile ",
          7: "Très difficile"}
HOLIDAYS = [(datetime.date(2025, 10, 18), datetime.date(2025, 11, 2)),
            (datetime.date(2025, 12, 20), datetime.date(2026, 1, 4)),
            (datetime.date(2026, 2, 14), datetime.date(2026, 3, 1)),
            (datetime.date(2026, 4, 11), datetime.date(2026, 4, 26))]
YEAR_START = datetime.date(2025, 9, 1)
YEAR_END = datetime.date(2026, 6, 30)


def login_of(name):
    plain = unicodedata.normalize("NFKD", name).encode("ascii", "ignore").decode().lower()
    return plain.replace(" ", ".")


def school_days(start, end):
    day = start
    while day <= end:
        if day.weekday() < 5 and not any(a <= day <= b for a, b in HOLIDAYS):
            yield day
        day += datetime.timedelta(days=1)


def average_text(grades):
    """The drill's average: the mean of the grades, 15 significant digits, cut to 5 characters."""
    if not grades:
        return ", Pas de notation"
    mean = sum(grades) / len(grades)
    text = f"{mean:.15g}"
    return ", Note: " + text[:5].replace(".", ",")


def session_lines(rng, day, skill, clefs, levels):
    """One session: one tally line per clef and level practised, at increasing times."""
    moment = datetime.datetime.combine(day, datetime.time(rng.choice([12, 13, 17, 18, 19]),
                                                          rng.randrange(60), rng.randrange(60)))
    lines = []
    for _ in range(rng.choice([1, 1, 1, 2])):
        cle = rng.choice(clefs)
        niveau = rng.choice(levels)
        questions = rng.randint(1, 8)
        justes = fausses = 0
        grades = []
        for exercise in range(questions):
            if exercise == questions - 1 and rng.random() < 0.2:
                break  # the last exercise left unanswered: counted, not graded
            wrong = sum(rng.random() > skill for _ in range(8))
            justes += 8 - wrong
            fausses += wrong
            grades.append(20 - 2.5 * wrong)
        moment += datetime.timedelta(seconds=rng.randint(60, 900))
        lines.append(f"{moment:%d/%m/%Y %H:%M:%S} Lecture de clés {CLEFS[cle]}{LEVELS[niveau]} "
                     f", Questions: {questions}, Justes: {justes}, Fausses: {fausses}"
                     f"{average_text(grades)}")
    return lines


def pupil_year(rng, start=YEAR_START, end=YEAR_END):
    """A pupil's lines over the year: a habit of practice, a skill that grows."""
    weekly = rng.choice([0.2, 0.4, 0.6, 1.0, 1.5, 2.5])
    skill = rng.uniform(0.45, 0.8)
    growth = rng.uniform(0.0, 0.25)
    clefs = [0] if rng.random() < 0.5 else [0, 2]
    days = list(school_days(start, end))
    lines = []
    for index, day in enumerate(days):
        if rng.random() < weekly / 5:
            progress = index / max(1, len(days) - 1)
            levels = [1, 2] if progress < 0.3 else [2, 3] if progress < 0.7 else [3, 5]
            lines += session_lines(rng, day, min(0.98, skill + growth * progress), clefs, levels)
    return lines


def write_results(path, lines):
    path.parent.mkdir(parents=True, exist_ok=True)
    text = "Résultat des tests\r\n" + "".join(line + "\r\n" for line in lines)
    path.write_bytes(text.encode("cp1252"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output")
    parser.add_argument("--seed", type=int, default=2025)
    arguments = parser.parse_args()
    rng = random.Random(arguments.seed)
    output = Path(arguments.output)
    pupils = []
    names = set()
    for classe in ["6A", "5B", "4C", "3D"]:
        for _ in range(rng.randint(24, 26)):
            while True:
                name = f"{rng.choice(FIRST_NAMES)} {rng.choice(LAST_NAMES)}"
                if name not in names:
                    names.add(name)
                    break
            pupils.append((classe, name))
    table = ["classe\tlogin\tnom\tlignes\texercices"]
    five_b = []
    for classe, name in pupils:
        late = classe == "5B" and len(five_b) == 3  # arrives after the Christmas holidays
        lines = pupil_year(rng, datetime.date(2026, 1, 5) if late else YEAR_START)
        write_results(output / "comptes" / login_of(name) / "Clavorine" / "Résultats.txt", lines)
        exercises = sum(int(line.split("Questions: ")[1].split(",")[0]) for line in lines)
        table.append(f"{classe}\t{login_of(name)}\t{name}\t{len(lines)}\t{exercises}")
        if classe == "5B":
            five_b.append((name, lines))
    folder = output / "classe-5B"
    for index, (name, lines) in enumerate(five_b):
        if index == 0:  # a USB key copied in January, then again in June
            january = [line for line in lines if line[6:10] == "2025" or line[3:5] == "01"]
            write_results(folder / "clé USB janvier" / "Résultats.txt", january)
            write_results(folder / "clé USB juin" / "Résultats.txt", lines)
        elif index == 1:  # married in March: the lines after it under the new name
            march = [line for line in lines if line[6:10] == "2026" and line[3:5] >= "03"]
            write_results(folder / f"{name}.txt", [l for l in lines if l not in march])
            write_results(folder / f"{name.split()[0]} Nouveau-Nom.txt", march)
        elif index == 2:  # a file manager's copy beside the original
            write_results(folder / f"{name}.txt", lines)
            write_results(folder / f"{name} (copie).txt", lines)
        else:
            write_results(folder / f"{name}.txt", lines)
    (output / "eleves.tsv").write_text("\n".join(table) + "\n", encoding="utf-8")
    total = sum(int(row.split("\t")[3]) for row in table[1:])
    print(f"{len(pupils)} pupils, {total} lines in {output}")


if __name__ == "__main__":
    main()
