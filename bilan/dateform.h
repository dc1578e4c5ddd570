#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <vector>

namespace bilan {

// A date and time form compiled once, then matched against many timestamps as raw
// Windows-1252 bytes without building a string per line.
class DateForm {
  public:
    // A form that reads nothing when a format holds a field this reader does not know
    // (a time zone or fractions of a second, for instance).
    DateForm(const QString& dateFormat, const QString& timeFormat, const QLocale& locale);

    bool usable() const { return usable_; }
    // True when [begin, end) is exactly a date, then either nothing (a line logged at
    // midnight) or one blank and a time; `jour` is a Julian day, `secondes` since midnight.
    bool read(const char* begin, const char* end, int& jour, int& secondes) const;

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
    };
    struct Token {
        Field field;
        QByteArray text;         // Text only
        std::vector<Name> names; // MonthName and DayName, longest first
    };
    struct Designator {
        QByteArray text;
        bool afternoon;
    };
    struct Values;

    static std::vector<Name> names(const QLocale& locale, QChar letter, bool full);
    static std::vector<Token> compile(const QString& format, const QLocale& locale, bool& usable);
    bool readTokens(const std::vector<Token>& tokens, const char*& p, const char* end,
                    Values& values) const;
    bool readDesignator(const char*& p, const char* end, Values& values) const;
    static bool readName(const std::vector<Name>& names, const char*& p, const char* end,
                         int& value);

    std::vector<Token> date_;
    std::vector<Token> time_;
    std::vector<Designator> designators_;
    bool twelveHour_ = false;
    bool usable_ = true;
};

// The forms to try, best first: the locale's short date and long time, then the common
// forms dd/MM/yyyy, dd/MM/yy, MM/dd/yy, dd.MM.yy, yyyy-MM-dd and yyyy/MM/dd (the drill's
// fallback for a locale whose digits the file's code page lacks) with a 24- or 12-hour time.
std::vector<DateForm> dateForms(const QLocale& locale);

} // namespace bilan
