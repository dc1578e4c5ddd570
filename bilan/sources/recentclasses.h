// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace bilan {

// The classes (class files or folders) the teacher opened or saved lately, newest first, each
// once by its canonical path, remembered between launches; those gone from the disk are left
// out.
QStringList recentClasses();
void rememberClass(const QString& path);
// The class open when the teacher last left, reopened at the next launch; empty when none.
QString lastClass();
// What the teacher calls the class at `path`: a class file's name without its extension, a
// folder's name.
QString classDisplayName(const QString& path);

constexpr int maxRecentClasses = 8;

} // namespace bilan
