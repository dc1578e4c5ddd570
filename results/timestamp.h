// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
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

// The locale's short date and long time forms, written so that the code page holds every
// character: where it lacks the locale's digits or morning and afternoon designators, the C
// locale fills the forms (ASCII digits, "AM" or "PM"); where it lacks any literal text of the
// date or of the time, that part keeps only its fields, in the locale's order, joined by the
// part's first separator that the code page holds ("/" for a date, ":" for a time when there
// is none), with two-digit minutes and seconds and the designator on its side of the time.
// Invisible direction marks are left out of both forms, and the time zone out of the time
// with the brackets and the blanks or commas around it. A day period that Qt does not write
// ("B") becomes the morning or afternoon designator.
TimestampForm timestampForm(const QLocale& locale);

// `now` in the form's date, then, unless the time is 00:00:00 to the second, a blank and its
// time.
QString timestamp(const TimestampForm& form, const QDateTime& now);
QString timestamp(const QLocale& locale, const QDateTime& now);

} // namespace results
