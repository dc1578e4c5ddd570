#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace results {

// `locale`'s long time form without its time-zone field, as the results lines carry it.
QString longTimeFormat(const QLocale& locale);

// `now` in `locale`'s short date form, then, unless the time is 00:00:00 to the second, a
// blank and the long time form without its time-zone part. Digits and morning or afternoon
// designators that Windows-1252 lacks are written as ASCII digits and "AM" or "PM", in the
// locale's order and with its separators; its invisible direction marks are left out.
QString timestamp(const QLocale& locale, const QDateTime& now);

} // namespace results
