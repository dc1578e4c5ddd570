// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "timestamp.h"

#include "formtokens.h"
#include "windows1252.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace results {

namespace {

// `format` without its time-zone field ("t", also in brackets) and the blank that joined it.
QString withoutZone(const QString& format) {
    static const QRegularExpression zone(QStringLiteral(R"(\s*\(t+\)|\s*t+)"));
    // Text between single quotes is literal: only the parts outside them hold fields.
    QStringList parts = format.split(u'\'');
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        parts[i].remove(zone);
    }
    return parts.join(u'\'').trimmed();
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

// `format` itself when the code page holds all its literal text. Otherwise its fields alone,
// in its order: joined by its first separator that the code page holds and that is more than
// blanks, or `separator` when it has none; minutes and seconds with two digits; a morning or
// afternoon designator kept on its side of the time, apart by one blank.
QString writableForm(const QString& format, const QString& separator) {
    const QList<FormToken> tokens = formTokens(format);
    if (std::all_of(tokens.cbegin(), tokens.cend(), [](const FormToken& token) {
            return token.field || inWindows1252(token.text);
        })) {
        return format;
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
    return {
        fieldsWritable ? locale : QLocale::c(),
        writableForm(withoutMarks(locale.dateFormat(QLocale::ShortFormat)), QStringLiteral("/")),
        writableForm(withoutMarks(withoutZone(locale.timeFormat(QLocale::LongFormat))),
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
