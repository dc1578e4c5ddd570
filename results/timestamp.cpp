#include "timestamp.h"

#include "windows1252.h"

#include <QRegularExpression>
#include <QStringList>

namespace results {

namespace {

// `format` without its time-zone field ("t", also in brackets) and the blank that joined it.
QString withoutZone(const QString& format) {
    static const QRegularExpression zone(QStringLiteral(R"(\s*\(t+\)|\s*t+)"));
    // Text between single quotes is literal: only the parts outside them hold fields.
    QStringList parts = format.split(u'\'');
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        parts[i].remove(zone);
    }
    return parts.join(u'\'').trimmed();
}

// Direction marks and other invisible format characters, which the code page lacks.
QString withoutMarks(QString text) {
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
    return text;
}

} // namespace

TimestampForm timestampForm(const QLocale& locale) {
    // A "?" in place of a digit would lose the date.
    const bool fieldsWritable = inWindows1252(locale.zeroDigit()) &&
                                inWindows1252(locale.amText()) && inWindows1252(locale.pmText());
    return {fieldsWritable ? locale : QLocale::c(), locale.dateFormat(QLocale::ShortFormat),
            withoutZone(locale.timeFormat(QLocale::LongFormat))};
}

QString timestamp(const TimestampForm& form, const QDateTime& now) {
    QString text = form.writer.toString(now.date(), form.dateFormat);
    const QTime time = now.time();
    if (time.hour() != 0 || time.minute() != 0 || time.second() != 0) {
        text += u' ' + form.writer.toString(time, form.timeFormat);
    }
    return withoutMarks(text);
}

QString timestamp(const QLocale& locale, const QDateTime& now) {
    return timestamp(timestampForm(locale), now);
}

} // namespace results
