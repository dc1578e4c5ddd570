#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace results {

// `locale`'s long time form without its time-zone field, as the results lines carry it.
QString longTimeFormat(const QLocale& locale);

// `now` in `locale`'s short date form, then, unless the time is 00:00:00 to the second, a
// blank and the long time form without its time-zone part.
QString timestamp(const QLocale& locale, const QDateTime& now);

} // namespace results
