#include "timestamp.h"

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

} // namespace

QString longTimeFormat(const QLocale& locale) {
    return withoutZone(locale.timeFormat(QLocale::LongFormat));
}

QString timestamp(const QLocale& locale, const QDateTime& now) {
    QString text = locale.toString(now.date(), QLocale::ShortFormat);
    const QTime time = now.time();
    if (time.hour() != 0 || time.minute() != 0 || time.second() != 0) {
        text += u' ' + locale.toString(time, longTimeFormat(locale));
    }
    return text;
}

} // namespace results
