// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "recentclasses.h"

#include <QFileInfo>
#include <QSettings>

namespace bilan {

namespace {

const QString recentKey = QStringLiteral("classes/recent");

} // namespace

QStringList recentClasses() {
    QStringList paths = QSettings().value(recentKey).toStringList();
    paths.removeIf([](const QString& path) { return !QFileInfo::exists(path); });
    return paths;
}

void rememberClass(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = QSettings().value(recentKey).toStringList();
    paths.removeAll(absolute);
    paths.prepend(absolute);
    QSettings().setValue(recentKey, paths.mid(0, maxRecentClasses));
}

QString lastClass() {
    const QStringList paths = recentClasses();
    return paths.isEmpty() ? QString() : paths.front();
}

} // namespace bilan
