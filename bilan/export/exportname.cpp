// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exportname.h"

#include "nativepath.h"

#include <QStringList>

#include <utility>

namespace bilan {

namespace {

// simplified() trims the ends and turns each run of whitespace into one space. Each control
// character and each of the nine refused characters is then replaced by '-', one for one, so
// "6B/C" becomes "6B-C".
QString safePart(const QString& text) {
    QString part = text.simplified();
    for (QChar& c : part) {
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c)) {
            c = u'-';
        }
    }
    return part;
}

// If one date is invalid, the other is used for both; if both are invalid, there is no part.
// Reversed dates are swapped. For example, 2025-06-03 to 2025-06-20 gives "2025-06", and
// 2025-05-30 to 2025-06-02 gives "2025-05 à 2025-06".
QString periodPart(QDate first, QDate last) {
    if (!first.isValid()) {
        first = last;
    }
    if (!last.isValid()) {
        last = first;
    }
    if (!first.isValid()) {
        return {};
    }
    if (last < first) {
        std::swap(first, last);
    }
    if (first == last) {
        return first.toString(QStringLiteral("yyyy-MM-dd"));
    }
    const QString month = QStringLiteral("yyyy-MM");
    if (first.year() == last.year() && first.month() == last.month()) {
        return first.toString(month);
    }
    return QString::fromUtf8("%1 à %2").arg(first.toString(month), last.toString(month));
}

} // namespace

QString exportFileName(const DocumentName& kind, const QString& className, const QString& pupilName,
                       QDate first, QDate last) {
    // The kind's word always comes first; empty parts are skipped, so no double spaces appear.
    QStringList parts{QString::fromUtf8(kind.word)};
    for (const QString& part :
         {safePart(className), safePart(pupilName), periodPart(first, last)}) {
        if (!part.isEmpty()) {
            parts << part;
        }
    }
    return withExtension(parts.join(u' '), kind.extension);
}

QString numberedFileName(const QString& name, int copy) {
    // Requiring dot > 0 makes a name with no dot, or one whose only dot is its first character,
    // count wholly as stem.
    const qsizetype dot = name.lastIndexOf(u'.');
    QString stem = dot > 0 ? name.left(dot) : name;
    const QString end = (copy > 1 ? QStringLiteral(" (%1)").arg(copy) : QString()) +
                        (dot > 0 ? name.mid(dot) : QString());
    // The length is counted in native bytes, since fileNameBytes is a byte limit. A surrogate pair
    // is chopped whole. If the stem empties, the end is returned even when still too long.
    while (!stem.isEmpty() && nativePath(stem + end).size() > fileNameBytes) {
        stem.chop(stem.size() > 1 && stem.back().isLowSurrogate() &&
                          stem[stem.size() - 2].isHighSurrogate()
                      ? 2
                      : 1);
    }
    return stem + end;
}

QString withExtension(const QString& path, const char* extension) {
    const QString suffix = QString::fromUtf8(extension);
    // Matching ignores case, so "Bilan.CSV" is kept as it is; "Bilan." gets just "csv".
    if (path.endsWith(u'.' + suffix, Qt::CaseInsensitive)) {
        return path;
    }
    return path.endsWith(u'.') ? path + suffix : path + u'.' + suffix;
}

} // namespace bilan
