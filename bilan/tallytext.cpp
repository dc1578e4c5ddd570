/*
 * Turns tally values into display text: clef and level captions from the drill tables, right
 * percentages, locale decimals without group separators and unread counts. It also makes short
 * labels that tell source paths apart.
 */
#include "tallytext.h"

#include "tables.h"

#include <QDir>

namespace bilan {

namespace {

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The last `parts` components of `path`.
QString tail(const QString& path, qsizetype parts) {
    // "/d/a/r.csv" with parts 2 gives "a/r.csv"; asking for more parts than the path has gives
    // them all.
    const QStringList all = QDir::fromNativeSeparators(path).split(u'/', Qt::SkipEmptyParts);
    return QDir::toNativeSeparators(all.mid(std::max<qsizetype>(0, all.size() - parts)).join(u'/'));
}

} // namespace

QString clefName(int cle) {
    return fromView(drill::cleRow(cle).caption);
}

QString levelName(int niveau) {
    // An unknown level gives an empty string.
    for (const drill::Niveau& n : drill::niveaux) {
        if (n.niveau == niveau) {
            return fromView(n.caption);
        }
    }
    return {};
}

std::optional<double> percentRight(const Tally& tally) {
    const int notes = tally.justes + tally.fausses;
    if (notes == 0) {
        return std::nullopt;
    }
    return 100.0 * tally.justes / notes;
}

QString decimalText(double value, const QLocale& locale, int decimals) {
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // A negative count of decimals gives the shortest form that reads back as the same number.
    return decimals < 0 ? plain.toString(value, 'g', QLocale::FloatingPointShortest)
                        : plain.toString(value, 'f', decimals);
}

QString unreadText(int count) {
    return count == 1 ? QStringLiteral("1 ligne non reconnue")
                      : QStringLiteral("%1 lignes non reconnues").arg(count);
}

QStringList sourceLabels(const QStringList& paths) {
    QStringList labels;
    for (const QString& path : paths) {
        const qsizetype depth = QDir::fromNativeSeparators(path).count(u'/') + 1;
        qsizetype parts = 1;
        // Lengthen until no other path ends the same way.
        const auto clashes = [&](qsizetype n) {
            return std::count_if(paths.begin(), paths.end(), [&](const QString& other) {
                       return tail(other, n) == tail(path, n);
                   }) > 1;
        };
        // For "/d/a/r.csv" and "/d/b/r.csv", one part gives "r.csv" twice, so both grow to
        // "a/r.csv" and "b/r.csv"; depth caps the growth at the whole path.
        while (parts < depth && clashes(parts)) {
            ++parts;
        }
        labels << tail(path, parts);
    }
    return labels;
}

} // namespace bilan
