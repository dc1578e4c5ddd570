#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace results {

// How a results line's date and time are written for a locale: the forms, and the locale
// whose digits, names and designators fill them. Every character it writes is in
// Windows-1252; the teacher's view reads the lines back through the same forms.
struct TimestampForm {
    QLocale writer;
    QString dateFormat; // the short date form
    QString timeFormat; // the long time form without its time-zone field
};

// Where the code page lacks the locale's digits or morning and afternoon designators, the
// C locale fills the locale's own forms: ASCII digits and "AM" or "PM", in the locale's order
// and with its separators.
TimestampForm timestampForm(const QLocale& locale);

// `now` in the form's date, then, unless the time is 00:00:00 to the second, a blank and its
// time; invisible direction marks are left out.
QString timestamp(const TimestampForm& form, const QDateTime& now);
QString timestamp(const QLocale& locale, const QDateTime& now);

} // namespace results
