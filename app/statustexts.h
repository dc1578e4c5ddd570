// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

namespace app {

inline const QString memorisationPrompt =
    QStringLiteral("Mémorisez rapidement le nom de ces notes");
inline const QString answerPrompt =
    QStringLiteral("Donnez vos réponses en cliquant sur les boutons");

QString questionsText(int questions);                       // Label3
QString justesText(int justes);                             // Label4
QString faussesText(int fausses);                           // Label5
QString moyenneText(double moyenne, const QLocale& locale); // Label8
QString gradeText(double grade, const QLocale& locale);     // Label6
// Name under an answer slot: empty for VIDE, "?" for a mouse cell that names no note.
QString answerText(int reponse);
QString noteName(int index); // 0..6

} // namespace app
