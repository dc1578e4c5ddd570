#include "csvexport.h"

#include "summary.h"
#include "tallytext.h"

namespace bilan {

namespace {

QString quoted(const QString& field, QChar separator) {
    if (!field.contains(separator) && !field.contains(u'"') && !field.contains(u'\n') &&
        !field.contains(u'\r')) {
        return field;
    }
    QString text = field;
    return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

QByteArray csvBytes(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                    const QLocale& locale) {
    const QChar separator = locale.decimalPoint() == QStringLiteral(",") ? u';' : u',';
    const auto row = [separator](const QStringList& fields) {
        QStringList cells;
        for (const QString& field : fields) {
            cells << quoted(field, separator);
        }
        return (cells.join(separator) + QStringLiteral("\r\n")).toUtf8();
    };
    QByteArray csv("\xEF\xBB\xBF");
    csv.reserve(static_cast<qsizetype>(chosen.size()) * 80);
    csv += row({QStringLiteral("Date"), QStringLiteral("Source"), QString::fromUtf8("Clé"),
                QStringLiteral("Niveau"), QStringLiteral("Exercices"), QStringLiteral("Justes"),
                QStringLiteral("Fausses"), QStringLiteral("% justes"), QStringLiteral("Moyenne")});
    for (const TallyRef ref : chosen) {
        const Tally& t = snapshot[ref];
        const auto percent = percentRight(t.justes, t.fausses);
        csv +=
            row({isoMoment(t), snapshot.labels.value(ref.source), clefName(t.cle),
                 levelName(t.niveau), QString::number(t.questions), QString::number(t.justes),
                 QString::number(t.fausses), percent ? decimalText(*percent, locale, 1) : QString(),
                 t.graded() ? decimalText(t.note, locale, -1) : QString()});
    }
    return csv;
}

} // namespace bilan
