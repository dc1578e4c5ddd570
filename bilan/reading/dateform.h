// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "timestamp.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace bilan {

// A date and time form compiled once, then matched against many timestamps as raw
// Windows-1252 bytes without building a string per line.
class DateForm {
  public:
    // Reads what `results::timestamp(form, …)` writes. Numbers are read with or without their
    // leading zero, so forms that differ only in padding compile alike.
    explicit DateForm(const results::TimestampForm& form);

    // False when a format holds a field this reader does not know (fractions of a second).
    bool usable() const { return usable_; }
    // True when [begin, end) is exactly a date, then either nothing (a line logged at
    // midnight) or one blank and a time; `jour` is a Julian day, `secondes` since midnight.
    bool read(const char* begin, const char* end, int& jour, int& secondes) const;
    // The order of the date's fields in words, as « jour/mois/année ».
    QString fieldOrder() const;

    bool operator==(const DateForm& other) const = default;

  private:
    enum class Field {
        Day,
        Month,
        MonthName,
        DayName,
        ShortYear,
        Year,
        Hour,
        Minute,
        Second,
        Designator,
        Text
    };
    struct Name {
        QByteArray text;
        int value;
        bool operator==(const Name&) const = default;
    };
    struct Token {
        Field field;
        int minDigits = 0;
        int maxDigits = 0;
        QByteArray text;         // Text only
        std::vector<Name> names; // MonthName and DayName, longest first
        bool operator==(const Token&) const = default;
    };
    struct Designator {
        QByteArray text;
        bool afternoon;
        bool operator==(const Designator&) const = default;
    };
    struct Values;

    static std::vector<Name> names(const QLocale& locale, QChar letter, bool full);
    std::vector<Token> compile(const QString& format, const QLocale& locale);
    void addDesignators(const QLocale& locale);
    bool readTokens(const std::vector<Token>& tokens, const char*& p, const char* end,
                    Values& values) const;
    bool readDesignator(const char*& p, const char* end, Values& values) const;
    static bool readName(const std::vector<Name>& names, const char*& p, const char* end,
                         int& value);

    std::vector<Token> date_;
    std::vector<Token> time_;
    std::vector<Designator> designators_; // twelve-hour forms only
    bool usable_ = true;
};

// Every form the drill writes under some locale Qt knows, compiled once per process, each once.
const std::vector<DateForm>& allDateForms();

// What form `form` (an index into `allDateForms()`) was compiled from: a locale that writes
// it and its formats. Stable from one run to the next, unlike the index.
results::TimestampForm dateFormOrigin(int form);
// The index into `allDateForms()` of the form `origin` compiles to; -1 when none does.
int dateFormIndex(const results::TimestampForm& origin);

// Indices into `allDateForms()`, best first for a view in `viewer`: its own form, the forms of
// the other locales of its language, then the others, the most widely used first.
std::vector<int> preferredDateForms(const QLocale& viewer);

} // namespace bilan
