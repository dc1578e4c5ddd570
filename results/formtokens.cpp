// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "formtokens.h"

namespace results {

namespace {

// Qt's own field letters, and the day-period letters of the locale data ("B" in zh_TW's
// "Bh:mm:ss"), which Qt would write as they are.
bool isFieldLetter(QChar c) {
    return QStringView(u"dMyhHmszaAtBb").contains(c);
}

// Literal pieces next to each other join one token: in "h 'h' m" the space, the quoted h and the
// next space become the single literal " h ".
void addLiteral(QList<FormToken>& tokens, const QString& text) {
    if (!tokens.isEmpty() && !tokens.back().field) {
        tokens.back().text += text;
    } else {
        tokens.append({text, false});
    }
}

} // namespace

QList<FormToken> formTokens(const QString& format) {
    QList<FormToken> tokens;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'') {
            // '' is a quote, in quoted text or out of it.
            QString literal;
            qsizetype j = i + 1;
            // Two quotes right at the start are one quote on its own, not an empty quoted text:
            // "''" gives a literal quote.
            if (j < format.size() && format[j] == u'\'') {
                literal = QStringLiteral("'");
                j += 1;
            } else {
                for (; j < format.size(); ++j) {
                    if (format[j] == u'\'') {
                        // Inside quoted text '' is a quote and the text goes on, while a lone
                        // quote ends it; a quote never closed runs to the format's end.
                        if (j + 1 < format.size() && format[j + 1] == u'\'') {
                            literal += u'\'';
                            ++j;
                            continue;
                        }
                        ++j;
                        break;
                    }
                    literal += format[j];
                }
            }
            addLiteral(tokens, literal);
            i = j;
        } else if ((c == u'a' || c == u'A') && i + 1 < format.size() &&
                   format[i + 1].toLower() == u'p') {
            // AP, ap, Ap or aP is one two-letter field, caught before the single-letter rule,
            // which would leave the p as literal text.
            tokens.append({format.mid(i, 2), true});
            i += 2;
        } else if (isFieldLetter(c)) {
            qsizetype j = i + 1;
            // A field is a run of one repeated letter: "dddd" is one token, "dM" two.
            while (j < format.size() && format[j] == c) {
                ++j;
            }
            tokens.append({format.mid(i, j - i), true});
            i = j;
        } else {
            addLiteral(tokens, QString(c));
            ++i;
        }
    }
    return tokens;
}

QString formatOf(const QList<FormToken>& tokens) {
    QString format;
    for (const FormToken& token : tokens) {
        if (token.field) {
            format += token.text;
        } else if (!token.text.isEmpty()) {
            format += u'\'' + QString(token.text).replace(u'\'', QStringLiteral("''")) + u'\'';
        }
    }
    return format;
}

} // namespace results
