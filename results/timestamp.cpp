// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "timestamp.h"

#include "formtokens.h"
#include "windows1252.h"

#include <QStringList>

#include <algorithm>

namespace results {

namespace {

bool isZone(const FormToken& token) {
    return token.field && token.text[0] == u't';
}

// Blanks and commas join a field to its neighbour; once the field has gone they would stand as
// stray characters.
bool isJoiner(QChar c) {
    return c.isSpace() || QStringView(u",\u060c\u3001\uff0c").contains(c);
}

// Takes off a pair of brackets that enclosed a removed field: the opening one at the end of
// `before` and its closing one at the start of `after`, blanks aside.
void dropBrackets(QString& before, QString& after) {
    static constexpr QStringView opening = u"([{\uff08\uff3b\u3010";
    static constexpr QStringView closing = u")]}\uff09\uff3d\u3011";
    qsizetype open = before.size() - 1;
    while (open >= 0 && before[open].isSpace()) {
        --open;
    }
    qsizetype close = 0;
    while (close < after.size() && after[close].isSpace()) {
        ++close;
    }
    if (open < 0 || close == after.size()) {
        return;
    }
    const qsizetype kind = opening.indexOf(before[open]);
    if (kind >= 0 && after[close] == closing[kind]) {
        before.truncate(open);
        after.remove(0, close + 1);
    }
}

// `tokens` without the time-zone field, with the brackets around it and the blanks and commas
// that joined it to the rest. Between two fields, the joint before it stays.
QList<FormToken> withoutZone(const QList<FormToken>& tokens) {
    QList<FormToken> kept;
    for (qsizetype k = 0; k < tokens.size(); ++k) {
        if (!isZone(tokens[k])) {
            kept.append(tokens[k]);
            continue;
        }
        QString before = !kept.isEmpty() && !kept.back().field ? kept.takeLast().text : QString();
        QString after =
            k + 1 < tokens.size() && !tokens[k + 1].field ? tokens[++k].text : QString();
        dropBrackets(before, after);
        const QString joint = before;
        while (!before.isEmpty() && isJoiner(before.back())) {
            before.chop(1);
        }
        while (!after.isEmpty() && isJoiner(after.front())) {
            after.remove(0, 1);
        }
        QString literal = before + after;
        const bool fieldsAround = !kept.isEmpty() && k + 1 < tokens.size();
        if (literal.isEmpty() && fieldsAround) {
            literal = joint;
        }
        if (!literal.isEmpty()) {
            kept.append({literal, false});
        }
    }
    return kept;
}

// The locale data's day periods ("B": in the morning, in the afternoon, at night…), which Qt
// would write as the letter itself, become Qt's morning or afternoon designator; the hour is
// then on a twelve-hour clock, as the locale means it.
QList<FormToken> withDesignatorForDayPeriod(QList<FormToken> tokens) {
    for (FormToken& token : tokens) {
        if (token.field && (token.text[0] == u'B' || token.text[0] == u'b')) {
            token.text = QStringLiteral("AP");
        }
    }
    return tokens;
}

// Direction marks and other invisible format characters, which the code page lacks and which
// no reader sees.
QString withoutMarks(QString text) {
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
    return text;
}

bool isDesignator(const FormToken& token) {
    return token.text[0] == u'a' || token.text[0] == u'A';
}

// The format of `tokens` as they are when the code page holds all their literal text.
// Otherwise their fields alone, in their order: joined by their first separator that the code
// page holds and that is more than blanks, or `separator` when they have none; minutes and
// seconds with two digits; a morning or afternoon designator kept on its side of the time,
// apart by one blank.
QString writableForm(const QList<FormToken>& tokens, const QString& separator) {
    if (std::all_of(tokens.cbegin(), tokens.cend(), [](const FormToken& token) {
            return token.field || inWindows1252(token.text);
        })) {
        return formatOf(tokens);
    }
    QList<FormToken> fields;
    FormToken designator{{}, true};
    bool designatorFirst = false;
    QString joiner;
    const FormToken* literalAfterField = nullptr;
    for (const FormToken& token : tokens) {
        if (!token.field) {
            literalAfterField = fields.isEmpty() ? nullptr : &token;
            continue;
        }
        if (isDesignator(token)) {
            designator = token;
            designatorFirst = fields.isEmpty();
            literalAfterField = nullptr;
            continue;
        }
        if (joiner.isEmpty() && literalAfterField && inWindows1252(literalAfterField->text) &&
            !literalAfterField->text.trimmed().isEmpty()) {
            joiner = literalAfterField->text;
        }
        literalAfterField = nullptr;
        const bool padded = token.text == u"m" || token.text == u"s";
        fields.append({padded ? token.text + token.text : token.text, true});
    }
    QList<FormToken> rebuilt;
    for (const FormToken& field : std::as_const(fields)) {
        if (!rebuilt.isEmpty()) {
            rebuilt.append({joiner.isEmpty() ? separator : joiner, false});
        }
        rebuilt.append(field);
    }
    if (!designator.text.isEmpty()) {
        rebuilt.insert(designatorFirst ? 0 : rebuilt.size(), designator);
        rebuilt.insert(designatorFirst ? 1 : rebuilt.size() - 1, {QStringLiteral(" "), false});
    }
    return formatOf(rebuilt);
}

} // namespace

TimestampForm timestampForm(const QLocale& locale) {
    // A "?" in place of a digit would lose the date.
    const bool fieldsWritable = inWindows1252(locale.zeroDigit()) &&
                                inWindows1252(locale.amText()) && inWindows1252(locale.pmText());
    return {fieldsWritable ? locale : QLocale::c(),
            writableForm(formTokens(withoutMarks(locale.dateFormat(QLocale::ShortFormat))),
                         QStringLiteral("/")),
            writableForm(withDesignatorForDayPeriod(withoutZone(
                             formTokens(withoutMarks(locale.timeFormat(QLocale::LongFormat))))),
                         QStringLiteral(":"))};
}

QString timestamp(const TimestampForm& form, const QDateTime& now) {
    QString text = form.writer.toString(now.date(), form.dateFormat);
    const QTime time = now.time();
    if (time.hour() != 0 || time.minute() != 0 || time.second() != 0) {
        text += u' ' + form.writer.toString(time, form.timeFormat);
    }
    return text;
}

QString timestamp(const QLocale& locale, const QDateTime& now) {
    return timestamp(timestampForm(locale), now);
}

} // namespace results
