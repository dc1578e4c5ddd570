#include "csvexport.h"

#include "tallytext.h"

namespace bilan {

namespace {

// A cell that a spreadsheet would run as a formula ("=HYPERLINK(…)" in a file's name) is
// made text by a leading quote, inside the quoted field.
bool startsLikeFormula(const QString& field) {
    return !field.isEmpty() && QStringView(u"=+-@\t\r").contains(field.front());
}

QString quoted(const QString& field, QChar separator) {
    const bool formula = startsLikeFormula(field);
    if (!formula && !field.contains(separator) && !field.contains(u'"') && !field.contains(u'\n') &&
        !field.contains(u'\r')) {
        return field;
    }
    QString text = formula ? u'\'' + field : field;
    return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

QByteArray csvBytes(const std::vector<Tally>& tallies, const std::vector<int>& chosen,
                    const QStringList& sourceLabels, const QLocale& locale) {
    const QChar separator = locale.decimalPoint() == QStringLiteral(",") ? u';' : u',';
    const auto row = [separator](const QStringList& fields) {
        QStringList cells;
        for (const QString& field : fields) {
            cells << quoted(field, separator);
        }
        return (cells.join(separator) + QStringLiteral("\r\n")).toUtf8();
    };
    QByteArray csv("\xEF\xBB\xBF");
    csv += row({QStringLiteral("Date"), QStringLiteral("Source"), QString::fromUtf8("Clé"),
                QStringLiteral("Niveau"), QStringLiteral("Exercices"), QStringLiteral("Justes"),
                QStringLiteral("Fausses"), QStringLiteral("% justes"), QStringLiteral("Moyenne")});
    for (const int i : chosen) {
        const Tally& t = tallies[i];
        const auto percent = percentRight(t);
        csv +=
            row({t.moment().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                 sourceLabels.value(t.source), clefName(t.cle), levelName(t.niveau),
                 QString::number(t.questions), QString::number(t.justes),
                 QString::number(t.fausses), percent ? decimalText(*percent, locale, 1) : QString(),
                 t.graded() ? decimalText(t.note, locale, -1) : QString()});
    }
    return csv;
}

} // namespace bilan
