// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tallytext.h"

#include "frenchtext.h"
#include "tables.h"

#include <QDate>
#include <QDir>
#include <QHash>

#include <numeric>
#include <vector>

namespace bilan {

namespace {

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString clefName(int cle) {
    return fromView(drill::cleRow(cle).caption);
}

// A phrase "en clé de SOL" gives "SOL": the first lead that matches is cut, and a phrase with none
// comes back whole after trimming.
QString clefShortName(int cle) {
    QString name = fromView(drill::cleRow(cle).phrase).trimmed();
    for (const QString& lead : {QString::fromUtf8("en clé de "), QString::fromUtf8("en clé d'"),
                                QString::fromUtf8("en système ")}) {
        if (name.startsWith(lead)) {
            return name.mid(lead.size());
        }
    }
    return name;
}

QString levelName(int niveau) {
    const std::size_t index = drill::levelIndex(niveau);
    // An index past the table gives an empty string.
    return index < drill::niveaux.size() ? fromView(drill::niveaux[index].caption) : QString();
}

namespace {

// Writes `value`'s last `count` digits at `at`.
void putDigits(char* at, int value, int count) {
    // Fills from the right, one digit per place: 3 with a count of 2 gives "03", and digits beyond
    // `count` are dropped.
    for (int i = count - 1; i >= 0; --i, value /= 10) {
        at[i] = static_cast<char>('0' + value % 10);
    }
}

} // namespace

std::array<char, 10> isoDateChars(int jour) {
    int year = 0;
    int month = 0;
    int day = 0;
    QDate::fromJulianDay(jour).getDate(&year, &month, &day);
    // The separators are fixed here; putDigits then overwrites each digit place.
    std::array<char, 10> text{'0', '0', '0', '0', '-', '0', '0', '-', '0', '0'};
    putDigits(text.data(), year, 4);
    putDigits(text.data() + 5, month, 2);
    putDigits(text.data() + 8, day, 2);
    return text;
}

std::array<char, 8> isoTimeChars(int secondes) {
    std::array<char, 8> text{'0', '0', ':', '0', '0', ':', '0', '0'};
    // 3725 seconds gives 3725 / 3600 = 1, 3725 / 60 % 60 = 2 and 3725 % 60 = 5, so "01:02:05".
    putDigits(text.data(), secondes / 3600, 2);
    putDigits(text.data() + 3, secondes / 60 % 60, 2);
    putDigits(text.data() + 6, secondes % 60, 2);
    return text;
}

QString isoMoment(const Tally& tally) {
    const std::array<char, 10> date = isoDateChars(tally.jour);
    const std::array<char, 8> time = isoTimeChars(tally.secondes);
    // Built from the stored day and seconds, with no QDateTime, so no time-zone rule can shift the
    // text; the bytes are ASCII digits and separators, which Latin-1 reads unchanged.
    return QString::fromLatin1(date.data(), static_cast<qsizetype>(date.size())) + u' ' +
           QString::fromLatin1(time.data(), static_cast<qsizetype>(time.size()));
}

QString decimalText(double value, const QLocale& locale, int decimals) {
    // A copy, so the caller's locale keeps its own options; 'g' with FloatingPointShortest writes
    // the fewest digits that read back as the same double.
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return decimals < 0 ? plain.toString(value, 'g', QLocale::FloatingPointShortest)
                        : plain.toString(value, 'f', decimals);
}

QString unreadText(int count) {
    return countText(count, "ligne non reconnue", "lignes non reconnues");
}

QStringList sourceLabels(const QStringList& paths) {
    std::vector<QStringList> parts;
    parts.reserve(static_cast<std::size_t>(paths.size()));
    for (const QString& path : paths) {
        // Backslashes become '/' first so that Windows paths split the same way, and empty parts
        // are dropped.
        parts.push_back(QDir::fromNativeSeparators(path).split(u'/', Qt::SkipEmptyParts));
    }
    // Round n gives every label still clashing its last n parts: a label that clashes at n
    // parts clashed at fewer, so only those are compared again.
    QStringList labels(paths.size());
    std::vector<qsizetype> clashing(static_cast<std::size_t>(paths.size()));
    std::iota(clashing.begin(), clashing.end(), 0);
    // Example: "a/x/r.txt", "b/x/r.txt" and "c/s.txt" give "r.txt", "r.txt" and "s.txt" in round
    // 1; "s.txt" is settled, round 2 still clashes on "x/r.txt", and round 3 gives "a/x/r.txt" and
    // "b/x/r.txt".
    for (qsizetype n = 1; !clashing.empty(); ++n) {
        QHash<QString, int> uses;
        for (const qsizetype i : clashing) {
            const QStringList& all = parts[static_cast<std::size_t>(i)];
            labels[i] = QDir::toNativeSeparators(
                all.mid(std::max<qsizetype>(0, all.size() - n)).join(u'/'));
            ++uses[labels[i]];
        }
        std::erase_if(clashing, [&](qsizetype i) {
            // A label leaves once it is unique or already holds all its parts, so two identical
            // paths end the loop with the same full label.
            return uses.value(labels[i]) < 2 || n >= parts[static_cast<std::size_t>(i)].size();
        });
    }
    return labels;
}

} // namespace bilan
