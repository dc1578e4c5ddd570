// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateform.h"

#include "windows1252.h"

#include <QDate>

#include <algorithm>
#include <cctype>
#include <tuple>

namespace bilan {

// Fields start at zero, so a line with a date but no time reads as midnight.
struct DateForm::Values {
    int day = 0;
    int month = 0;
    int year = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int afternoon = -1; // -1 until a designator is read
};

namespace {

// Reads minDigits to maxDigits decimal digits.
bool readNumber(const char*& p, const char* end, int minDigits, int maxDigits, int& value) {
    // Reads greedily up to maxDigits and leaves p after the last digit: with 1 to 2 digits, "7/3"
    // gives 7 and stops at '/'; with exactly 2, "0930" gives 9 and leaves "30".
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
    // Folds case byte by byte with std::tolower, so only what the C library's locale folds in a
    // single byte matches across case.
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
    // The length of the run of one letter starting at `at`: 2 for "dd/MM" at 0.
    qsizetype n = 1;
    while (at + n < format.size() && format[at + n] == format[at]) {
        ++n;
    }
    return n;
}

bool isNumberLetter(QChar c) {
    return c == u'd' || c == u'M' || c == u'y' || c == u'h' || c == u'H' || c == u'm' || c == u's';
}

// As the drill writes text: without the invisible direction marks, in the code page.
QByteArray written(QString text) {
    // Format characters such as direction marks are dropped before the conversion to Windows-1252,
    // so compiled text compares byte for byte with a file's lines.
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
    return results::toWindows1252(text);
}

} // namespace

DateForm::DateForm(const results::TimestampForm& form)
    : date_(compile(form.dateFormat, form.writer)), time_(compile(form.timeFormat, form.writer)) {
    // Designators are loaded only when the time holds one; a non-empty designators_ is what makes
    // read treat hours as 12-hour.
    if (std::any_of(time_.begin(), time_.end(),
                    [](const Token& t) { return t.field == Field::Designator; })) {
        addDesignators(form.writer);
    }
}

void DateForm::addDesignators(const QLocale& locale) {
    // "AP" writes them in capitals, "ap" in small letters.
    for (const bool afternoon : {false, true}) {
        // Each of am and pm is added in capitals and in small letters, empty and repeated texts
        // skipped; am comes first in the list.
        const QString text = afternoon ? locale.pmText() : locale.amText();
        for (const QString& variant : {text.toUpper(), text.toLower()}) {
            const Designator d{written(variant), afternoon};
            if (!d.text.isEmpty() &&
                std::find(designators_.begin(), designators_.end(), d) == designators_.end()) {
                designators_.push_back(d);
            }
        }
    }
}

std::vector<DateForm::Name> DateForm::names(const QLocale& locale, QChar letter, bool full) {
    const QLocale::FormatType form = full ? QLocale::LongFormat : QLocale::ShortFormat;
    std::vector<Name> all;
    // Twelve months or seven days, each in both its in-date and stand-alone form, long or short.
    const int count = letter == u'M' ? 12 : 7;
    for (int value = 1; value <= count; ++value) {
        for (const QString& name : letter == u'M'
                                       ? QStringList{locale.monthName(value, form),
                                                     locale.standaloneMonthName(value, form)}
                                       : QStringList{locale.dayName(value, form),
                                                     locale.standaloneDayName(value, form)}) {
            all.push_back({written(name), value});
        }
    }
    // The longest first, so that "juil." is not read as "juin" cut short.
    std::stable_sort(all.begin(), all.end(),
                     [](const Name& a, const Name& b) { return a.text.size() > b.text.size(); });
    return all;
}

std::vector<DateForm::Token> DateForm::compile(const QString& format, const QLocale& locale) {
    std::vector<Token> tokens;
    const auto text = [&tokens](const QString& part) {
        // Adjacent literal pieces merge into one Text token.
        if (!tokens.empty() && tokens.back().field == Field::Text) {
            tokens.back().text += written(part);
        } else {
            tokens.push_back({Field::Text, 0, 0, written(part), {}});
        }
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        const qsizetype n = runLength(format, i);
        // Two quotes in a row give one quote; an unclosed quote runs to the end of the format.
        if (c == u'\'') {
            // Quoted literal; two quotes stand for one.
            const qsizetype close = format.indexOf(u'\'', i + 1);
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
        // A number written with one digit or two is read either way, unless another number
        // follows it directly and only its width tells where it ends.
        const bool numberNext = i + n < format.size() && isNumberLetter(format[i + n]);
        const int minDigits = n == 2 && numberNext ? 2 : 1;
        Token token{Field::Text, minDigits, 2, {}, {}};
        qsizetype used = n;
        // d and dd read numbers; ddd and dddd read day names, MMM and MMMM month names, short or
        // long.
        if ((c == u'd' || c == u'M') && n <= 2) {
            token.field = c == u'd' ? Field::Day : Field::Month;
        } else if ((c == u'd' || c == u'M') && n <= 4) {
            token.field = c == u'd' ? Field::DayName : Field::MonthName;
            token.names = names(locale, c, n == 4);
        } else if (c == u'y' && (n == 2 || n == 4)) {
            token.field = n == 2 ? Field::ShortYear : Field::Year;
            // yy and yyyy read exactly 2 or 4 digits; any other count of y falls to the unusable
            // branch.
            token.minDigits = token.maxDigits = static_cast<int>(n);
        } else if ((c == u'h' || c == u'H') && n <= 2) {
            token.field = Field::Hour;
        } else if (c == u'm' && n <= 2) {
            token.field = Field::Minute;
        } else if (c == u's' && n <= 2) {
            token.field = Field::Second;
        } else if (c == u'a' || c == u'A') {
            token.field = Field::Designator;
            // "AP" or "ap" is one designator and uses both letters.
            const bool pair = i + 1 < format.size() && format[i + 1].toLower() == u'p';
            used = pair ? 2 : 1;
        } else if (c == u'z' || c == u't' || c == u'y' || isNumberLetter(c)) {
            // Such a form is still compiled, but usable() reports false and the catalogue leaves
            // it out.
            usable_ = false; // fractions of a second, a zone, runs Qt writes otherwise
        }
        if (token.field == Field::Text) {
            text(format.mid(i, used)); // Qt writes other letters as they are
        } else {
            tokens.push_back(std::move(token));
        }
        i += used;
    }
    return tokens;
}

bool DateForm::readDesignator(const char*& p, const char* end, Values& values) const {
    for (const Designator& d : designators_) {
        // Case matters here: each case is a designator of its own.
        if (end - p >= d.text.size() && std::equal(d.text.begin(), d.text.end(), p)) {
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
        // An empty name is skipped, since it would match without reading anything; the first match
        // in longest-first order wins.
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
    // Tokens are read in order from p, stopping at the first that fails, with p left where reading
    // stopped.
    for (const Token& token : tokens) {
        bool ok = true;
        switch (token.field) {
        case Field::Day:
            ok = readNumber(p, end, token.minDigits, token.maxDigits, values.day);
            break;
        case Field::Month:
            ok = readNumber(p, end, token.minDigits, token.maxDigits, values.month);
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
            // A two-digit year is taken in the 2000s: "24" gives 2024.
            values.year += 2000;
            break;
        case Field::Year:
            ok = readNumber(p, end, 4, 4, values.year);
            break;
        case Field::Hour:
            ok = readNumber(p, end, token.minDigits, token.maxDigits, values.hour);
            break;
        case Field::Minute:
            ok = readNumber(p, end, token.minDigits, token.maxDigits, values.minute);
            break;
        case Field::Second:
            ok = readNumber(p, end, token.minDigits, token.maxDigits, values.second);
            break;
        case Field::Designator:
            ok = readDesignator(p, end, values);
            break;
        case Field::Text:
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
    Values values;
    const char* p = begin;
    if (!readTokens(date_, p, end, values) ||
        !QDate::isValid(values.year, values.month, values.day)) {
        return false;
    }
    if (p != end) {
        // After the date, a line holds nothing, or one space and a time that reaches exactly the
        // end.
        if (*p != ' ' || !readTokens(time_, ++p, end, values) || p != end) {
            return false;
        }
        if (!designators_.empty()) {
            if (values.afternoon < 0 || values.hour < 1 || values.hour > 12) {
                return false;
            }
            // 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15; hour 0 or 13 is refused.
            values.hour = values.hour % 12 + (values.afternoon ? 12 : 0);
        }
        // Two digits can read up to 99, so every field is checked here.
        if (values.hour > 23 || values.minute > 59 || values.second > 59) {
            return false;
        }
    }
    jour = static_cast<int>(QDate(values.year, values.month, values.day).toJulianDay());
    // 9:30:15 gives 34215 seconds after midnight.
    secondes = values.hour * 3600 + values.minute * 60 + values.second;
    return true;
}

// Day names carry no field of the date and are left out: dd/MM/yyyy gives "jour/mois/année".
QString DateForm::fieldOrder() const {
    QStringList words;
    for (const Token& token : date_) {
        switch (token.field) {
        case Field::Day:
            words << QStringLiteral("jour");
            break;
        case Field::Month:
        case Field::MonthName:
            words << QStringLiteral("mois");
            break;
        case Field::ShortYear:
        case Field::Year:
            words << QString::fromUtf8("année");
            break;
        default:
            break;
        }
    }
    return words.join(u'/');
}

namespace {

struct Catalogue {
    std::vector<DateForm> forms;
    // The four vectors run in parallel, one entry per distinct form; localeCount and languages
    // gather every locale that gives that form, repeats included.
    std::vector<results::TimestampForm> origins; // the first locale's, per form
    std::vector<int> localeCount;
    std::vector<std::vector<QLocale::Language>> languages;
};

const Catalogue& catalogue() {
    // Built once, on the first call, from every locale Qt knows plus the C, system and default
    // locales; forms that compare equal are merged and unusable ones dropped.
    static const Catalogue built = [] {
        Catalogue c;
        QList<QLocale> locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                          QLocale::AnyTerritory);
        locales << QLocale::c() << QLocale::system() << QLocale();
        for (const QLocale& locale : locales) {
            const results::TimestampForm origin = results::timestampForm(locale);
            const DateForm form(origin);
            if (!form.usable()) {
                continue;
            }
            // A new form is appended to all four vectors before index is used, so index is always
            // in range.
            const auto at = std::find(c.forms.begin(), c.forms.end(), form);
            const auto index = static_cast<int>(at - c.forms.begin());
            if (at == c.forms.end()) {
                c.forms.push_back(form);
                c.origins.push_back(origin);
                c.localeCount.push_back(0);
                c.languages.emplace_back();
            }
            ++c.localeCount[index];
            c.languages[index].push_back(locale.language());
        }
        return c;
    }();
    return built;
}

} // namespace

const std::vector<DateForm>& allDateForms() {
    return catalogue().forms;
}

results::TimestampForm dateFormOrigin(int form) {
    // at() throws std::out_of_range for an index outside the catalogue.
    return catalogue().origins.at(static_cast<std::size_t>(form));
}

int dateFormIndex(const results::TimestampForm& origin) {
    const DateForm form(origin);
    const std::vector<DateForm>& forms = catalogue().forms;
    const auto at = std::find(forms.begin(), forms.end(), form);
    // -1 when the form is unusable or no locale gives it.
    return form.usable() && at != forms.end() ? static_cast<int>(at - forms.begin()) : -1;
}

std::vector<int> preferredDateForms(const QLocale& viewer) {
    const Catalogue& c = catalogue();
    // When the viewer's form is not in the catalogue, own is the catalogue's size and no form is
    // ranked as the viewer's own.
    const auto own =
        std::find(c.forms.begin(), c.forms.end(), DateForm(results::timestampForm(viewer))) -
        c.forms.begin();
    const auto rank = [&](int form) {
        const auto& languages = c.languages[form];
        const bool sameLanguage =
            std::find(languages.begin(), languages.end(), viewer.language()) != languages.end();
        // Smaller sorts first: the viewer's own form, then forms used in its language, then those
        // more locales share, then by index. For a French viewer, its own form A, a French form of
        // 40 locales, a French one of 3 and another language's of 100 come in that order.
        return std::tuple(form != own, !sameLanguage, -c.localeCount[form], form);
    };
    std::vector<int> order(c.forms.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<int>(i);
    }
    std::sort(order.begin(), order.end(), [&](int a, int b) { return rank(a) < rank(b); });
    // Every form index appears once, as DateEvidence's constructor needs.
    return order;
}

} // namespace bilan
