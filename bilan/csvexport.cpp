#include "csvexport.h"

#include "nativepath.h"
#include "summary.h"
#include "tallytext.h"

#include <algorithm>

namespace bilan {

namespace {

// A cell that a spreadsheet would run as a formula ("=HYPERLINK(…)" in a file's name) is
// made text by a leading quote, inside the quoted field.
bool startsLikeFormula(const QString& field) {
    return !field.isEmpty() && QStringView(u"=+-@\t\r").contains(field.front());
}

// Quoted whenever a spreadsheet's import could split it: LibreOffice's dialog ticks tab, comma
// and semicolon at once, so a decimal comma must be quoted even where ';' separates fields.
QString quoted(const QString& field) {
    const bool formula = startsLikeFormula(field);
    const auto splits = [](QChar c) { return QStringView(u",;\t\"\r\n").contains(c); };
    if (!formula && std::none_of(field.begin(), field.end(), splits)) {
        return field;
    }
    QString text = formula ? u'\'' + field : field;
    return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

QByteArray csvBytes(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                    const QLocale& locale) {
    const QChar separator = locale.decimalPoint() == QStringLiteral(",") ? u';' : u',';
    const auto row = [separator](const QStringList& fields) {
        QStringList cells;
        for (const QString& field : fields) {
            cells << quoted(field);
        }
        return (cells.join(separator) + QStringLiteral("\r\n")).toUtf8();
    };
    QStringList labels; // a name's bytes that are not UTF-8 shown as U+FFFD, not "?"
    for (const QString& label : snapshot.labels) {
        labels << displayedPath(label);
    }
    QByteArray csv("\xEF\xBB\xBF");
    csv.reserve(static_cast<qsizetype>(chosen.size()) * 80);
    csv += row({QStringLiteral("Date"), QStringLiteral("Heure"), QStringLiteral("Source"),
                QString::fromUtf8("Clé"), QStringLiteral("Niveau"), QStringLiteral("Exercices"),
                QStringLiteral("Justes"), QStringLiteral("Fausses"), QStringLiteral("% justes"),
                QStringLiteral("Moyenne")});
    for (const TallyRef ref : chosen) {
        const Tally& t = snapshot[ref];
        const auto percent = percentRight(t.justes, t.fausses);
        // A date alone in ISO form is a date to LibreOffice's default import and to Excel
        // alike; neither reads both halves of one date-and-time text the same way.
        const QString moment = isoMoment(t);
        csv +=
            row({moment.left(10), moment.mid(11), labels.value(ref.source), clefName(t.cle),
                 levelName(t.niveau), QString::number(t.questions), QString::number(t.justes),
                 QString::number(t.fausses), percent ? decimalText(*percent, locale, 1) : QString(),
                 t.graded() ? decimalText(t.note, locale, -1) : QString()});
    }
    return csv;
}

} // namespace bilan
