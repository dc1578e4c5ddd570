// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to every date form the teacher's view knows: what one of them reads
// must be a real day and a time within it; and a date and time the drill writes under any
// locale must read back, through that locale's form, as itself.
#include "dateform.h"
#include "scratch.h"
#include "timestamp.h"
#include "windows1252.h"

#include <QDateTime>
#include <QLocale>

#include <cstdint>

namespace {

const QList<QLocale>& locales() {
    static const QList<QLocale> all =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    return all;
}

// The bytes as a date and time from 1950 to 2049 written under some locale, read back.
void roundTrip(const std::uint8_t* data) {
    const QLocale& locale = locales()[(data[0] << 8 | data[1]) % locales().size()];
    const QDate date(1950 + data[2] % 100, 1 + data[3] % 12, 1 + data[4] % 28);
    const QTime time(data[5] % 24, data[6] % 60, data[7] % 60);
    const results::TimestampForm form = results::timestampForm(locale);
    const bilan::DateForm reader(form);
    if (!reader.usable()) {
        return;
    }
    const QByteArray written =
        results::toWindows1252(results::timestamp(form, QDateTime(date, time)));
    int jour = -1;
    int secondes = -1;
    fuzz::check(reader.read(written.begin(), written.end(), jour, secondes));
    fuzz::check(secondes == time.msecsSinceStartOfDay() / 1000);
    // A two-digit year leaves the century to the reader.
    const QDate read = QDate::fromJulianDay(jour);
    fuzz::check(read.month() == date.month() && read.day() == date.day() &&
                read.year() % 100 == date.year() % 100);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* begin = reinterpret_cast<const char*>(data);
    for (const bilan::DateForm& form : bilan::allDateForms()) {
        int jour = -1;
        int secondes = -1;
        if (form.read(begin, begin + size, jour, secondes)) {
            fuzz::check(QDate::fromJulianDay(jour).isValid());
            fuzz::check(secondes >= 0 && secondes < 24 * 60 * 60);
        }
    }
    if (size >= 8) {
        roundTrip(data);
    }
    return 0;
}
