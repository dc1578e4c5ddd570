// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settingsfile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace bilan {

namespace {

// What the view writes there takes a few kilobytes.
constexpr qint64 maxSettingsSize = 1024 * 1024;

} // namespace

QString settingsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
           QCoreApplication::organizationName();
}

QString settingsFilePath() {
    return settingsFolder() + u'/' + QCoreApplication::applicationName() + QStringLiteral(".conf");
}

bool settingsWithinReason() {
    // A pipe there would make the reading wait for a writer.
    const QFileInfo info(settingsFilePath());
    return !info.exists() || (info.isFile() && info.size() <= maxSettingsSize);
}

} // namespace bilan
