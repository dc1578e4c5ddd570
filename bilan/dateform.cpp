/*
 * Parses timestamp text against date and time formats written in the QLocale format letters. The
 * constructor compiles each format into tokens: literal byte runs, numeric fields, and fields read
 * by name. Month and day names and the AM/PM designators are converted to Windows-1252 once, so
 * each timestamp is matched byte by byte. read() walks the date tokens, then optionally one blank
 * and the time tokens, into a Values record. It then checks the fields' ranges, folds a 12-hour
 * clock, and returns a Julian day and seconds since midnight. dateForms() builds the list of forms
 * to try in order.
 */
#include "dateform.h"

#include "timestamp.h"
#include "windows1252.h"

#include <QDate>

#include <algorithm>
#include <cctype>

namespace bilan {

// Fields filled by readTokens; each starts at zero so that a date with no time yields midnight.
struct DateForm::Values {
    int day = 0;
    int month = 0;
    int year = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    // Set to 0 or 1 by readDesignator; read() rejects a 12-hour time while it is still -1.
    int afternoon = -1; // -1 until a designator is read
};

namespace {

// Reads minDigits to maxDigits decimal digits.
bool readNumber(const char*& p, const char* end, int minDigits, int maxDigits, int& value) {
    // Greedy up to maxDigits, so "07/12" read as a day stops at '/' with 7; a minute of "5" fails
    // because it needs two digits.
    int digits = 0;
    value = 0;
    while (p < end && digits < maxDigits && *p >= '0' && *p <= '9') {
        value = value * 10 + (*p - '0');
        ++p;
        ++digits;
    }
    return digits >= minDigits;
}

bool startsWithNoCase(const char* p, const char* end, const QByteArray& text) {
    // With an empty text this returns true at any position, which is why designators and names
    // with no text are skipped before it is called.
    if (end - p < text.size()) {
        return false;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(p[i])) !=
            std::tolower(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return true;
}

qsizetype runLength(const QString& format, qsizetype at) {
    // Counts the repeats of the letter at `at`; for example "yyyy" gives 4, which picks the
    // four-digit year.
    qsizetype n = 1;
    while (at + n < format.size() && format[at + n] == format[at]) {
        ++n;
    }
    return n;
}

} // namespace

DateForm::DateForm(const QString& dateFormat, const QString& timeFormat, const QLocale& locale)
    : date_(compile(dateFormat, locale, usable_)), time_(compile(timeFormat, locale, usable_)) {
    // Any designator token in the time form switches read() to the 12-hour conversion.
    twelveHour_ = std::any_of(time_.begin(), time_.end(),
                              [](const Token& t) { return t.field == Field::Designator; });
    // The locale's own designators first, then the English ones most systems fall back to.
    const QByteArray am = results::toWindows1252(locale.amText());
    const QByteArray pm = results::toWindows1252(locale.pmText());
    // Matching stops at the first designator that fits, so this order sets precedence; an empty
    // locale text is left out because it would match anything.
    for (const Designator& d : {Designator{am, false}, Designator{pm, true},
                                Designator{"AM", false}, Designator{"PM", true}}) {
        if (!d.text.isEmpty()) {
            designators_.push_back(d);
        }
    }
}

std::vector<DateForm::Name> DateForm::names(const QLocale& locale, QChar letter, bool full) {
    const QLocale::FormatType form = full ? QLocale::LongFormat : QLocale::ShortFormat;
    std::vector<Name> all;
    // Each value gets two entries, the format name and the standalone name, so either spelling is
    // accepted.
    const int count = letter == u'M' ? 12 : 7;
    for (int value = 1; value <= count; ++value) {
        for (const QString& name : letter == u'M'
                                       ? QStringList{locale.monthName(value, form),
                                                     locale.standaloneMonthName(value, form)}
                                       : QStringList{locale.dayName(value, form),
                                                     locale.standaloneDayName(value, form)}) {
            all.push_back({results::toWindows1252(name), value});
        }
    }
    // The longest first, so that "juil." is not read as "juin" cut short.
    std::stable_sort(all.begin(), all.end(),
                     [](const Name& a, const Name& b) { return a.text.size() > b.text.size(); });
    return all;
}

std::vector<DateForm::Token> DateForm::compile(const QString& format, const QLocale& locale,
                                               bool& usable) {
    std::vector<Token> tokens;
    // Adjacent literal parts merge into one Text token, so readTokens compares them as a single
    // byte run.
    const auto text = [&tokens](const QString& part) {
        if (!tokens.empty() && tokens.back().field == Field::Text) {
            tokens.back().text += results::toWindows1252(part);
        } else {
            tokens.push_back({Field::Text, results::toWindows1252(part), {}});
        }
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        const qsizetype n = runLength(format, i);
        if (c == u'\'') {
            // Quoted literal; two quotes stand for one.
            const qsizetype close = format.indexOf(u'\'', i + 1);
            // A quote followed at once by another quote stands for one quote; an unclosed quote
            // takes the rest of the format as literal text.
            if (close == i + 1) {
                text(QStringLiteral("'"));
                i += 2;
                continue;
            }
            const qsizetype stop = close < 0 ? format.size() : close;
            text(format.mid(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        Field field = Field::Text;
        qsizetype used = n;
        std::vector<Name> named;
        // "d" and "dd" are numbers, "ddd" and "dddd" are short and full names; the same holds for
        // M.
        if ((c == u'd' || c == u'M') && n <= 2) {
            field = c == u'd' ? Field::Day : Field::Month;
        } else if ((c == u'd' || c == u'M') && n <= 4) {
            field = c == u'd' ? Field::DayName : Field::MonthName;
            named = names(locale, c, n == 4);
        } else if (c == u'y' && (n == 2 || n == 4)) {
            field = n == 2 ? Field::ShortYear : Field::Year;
        } else if ((c == u'h' || c == u'H') && n <= 2) {
            field = Field::Hour;
        } else if (c == u'm' && n <= 2) {
            field = Field::Minute;
        } else if (c == u's' && n <= 2) {
            field = Field::Second;
        } else if (c == u'a' || c == u'A') {
            field = Field::Designator;
            // "AP" or "ap" consumes two letters as one designator; a lone "a" or "A" consumes one.
            const bool pair = i + 1 < format.size() && format[i + 1].toLower() == u'p';
            used = pair ? 2 : 1;
        } else if (c.isLetter()) {
            usable = false; // names of days or months, zones, fractions of a second
        }
        if (field == Field::Text) {
            text(format.mid(i, used));
        } else {
            // Only name fields carry a name list; the other fields keep it empty.
            tokens.push_back({field, {}, std::move(named)});
        }
        i += used;
    }
    return tokens;
}

bool DateForm::readDesignator(const char*& p, const char* end, Values& values) const {
    for (const Designator& d : designators_) {
        if (startsWithNoCase(p, end, d.text)) {
            p += d.text.size();
            values.afternoon = d.afternoon ? 1 : 0;
            return true;
        }
    }
    return false;
}

bool DateForm::readName(const std::vector<Name>& names, const char*& p, const char* end,
                        int& value) {
    for (const Name& name : names) {
        if (!name.text.isEmpty() && startsWithNoCase(p, end, name.text)) {
            p += name.text.size();
            value = name.value;
            return true;
        }
    }
    return false;
}

bool DateForm::readTokens(const std::vector<Token>& tokens, const char*& p, const char* end,
                          Values& values) const {
    for (const Token& token : tokens) {
        bool ok = true;
        switch (token.field) {
        case Field::Day:
            ok = readNumber(p, end, 1, 2, values.day);
            break;
        case Field::Month:
            ok = readNumber(p, end, 1, 2, values.month);
            break;
        case Field::MonthName:
            ok = readName(token.names, p, end, values.month);
            break;
        case Field::DayName: {
            int ignored = 0; // the date says which day it is
            ok = readName(token.names, p, end, ignored);
            break;
        }
        case Field::ShortYear:
            ok = readNumber(p, end, 2, 2, values.year);
            // Two-digit years are placed in the 2000s, so "24" becomes 2024.
            values.year += 2000;
            break;
        case Field::Year:
            ok = readNumber(p, end, 4, 4, values.year);
            break;
        case Field::Hour:
            ok = readNumber(p, end, 1, 2, values.hour);
            break;
        case Field::Minute:
            ok = readNumber(p, end, 2, 2, values.minute);
            break;
        case Field::Second:
            ok = readNumber(p, end, 2, 2, values.second);
            break;
        case Field::Designator:
            ok = readDesignator(p, end, values);
            break;
        case Field::Text:
            // Literal text must match byte for byte, with case kept, and p advances only on a
            // match.
            ok =
                end - p >= token.text.size() && std::equal(token.text.begin(), token.text.end(), p);
            p += ok ? token.text.size() : 0;
            break;
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool DateForm::read(const char* begin, const char* end, int& jour, int& secondes) const {
    if (!usable_) {
        return false;
    }
    Values values;
    const char* p = begin;
    // Dates such as 31 February fail here before any time is read.
    if (!readTokens(date_, p, end, values) ||
        !QDate::isValid(values.year, values.month, values.day)) {
        return false;
    }
    if (p != end) {
        // After the date, the only accepted continuation is exactly one blank, then a time that
        // consumes every remaining byte.
        if (*p != ' ' || !readTokens(time_, ++p, end, values) || p != end) {
            return false;
        }
        if (twelveHour_) {
            if (values.afternoon < 0 || values.hour < 1 || values.hour > 12) {
                return false;
            }
            // 12 AM becomes 0, 12 PM stays 12, and 3 PM becomes 15.
            values.hour = values.hour % 12 + (values.afternoon ? 12 : 0);
        }
        if (values.hour > 23 || values.minute > 59 || values.second > 59) {
            return false;
        }
    }
    jour = static_cast<int>(QDate(values.year, values.month, values.day).toJulianDay());
    secondes = values.hour * 3600 + values.minute * 60 + values.second;
    return true;
}

std::vector<DateForm> dateForms(const QLocale& locale) {
    std::vector<DateForm> forms;
    const results::TimestampForm own = results::timestampForm(locale);
    // The locale that wrote the timestamps is tried first, followed by six fixed dates, each with
    // two time forms, for thirteen forms in all.
    forms.emplace_back(own.dateFormat, own.timeFormat, own.writer);
    for (const char* date :
         {"dd/MM/yyyy", "dd/MM/yy", "MM/dd/yy", "dd.MM.yy", "yyyy-MM-dd", "yyyy/MM/dd"}) {
        for (const char* time : {"HH:mm:ss", "h:mm:ss AP"}) {
            forms.emplace_back(QString::fromLatin1(date), QString::fromLatin1(time), locale);
        }
    }
    return forms;
}

} // namespace bilan
