// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

namespace bilan {

// The full name that the password database gives account `login`; empty when it has none.
using AccountNames = std::function<QString(const QString& login)>;

// The first comma-separated field of `login`'s gecos; empty for an unknown account or an
// empty field.
QString accountFullName(const QString& login);

// The pupil a results file belongs to, as a teacher knows them, the marks a copy's name gets
// ("Résultats (3).txt", "Léa Martin - Copie.txt", "Copie de Léa Martin.txt") left out, so that a
// copy is the same pupil and its lines count once:
// - `…/<login>/Clavorine/Résultats.txt`: the account's full name, else the login;
// - a bare « Résultats » file elsewhere: its folder's name, a folder named Clavorine skipped;
// - any other file: its name without the extension ("Léa Martin.txt" gives "Léa Martin").
QString pupilName(const QString& path, const AccountNames& accountNames = accountFullName);

} // namespace bilan
