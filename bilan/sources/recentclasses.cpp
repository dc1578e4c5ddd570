// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "recentclasses.h"

#include "classfile.h"
#include "settingsfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

namespace bilan {

namespace {

// Where earlier versions kept the list, among the other settings.
const QString recentKey = QStringLiteral("classes/recent");
// Room for every path of a full list, each as long as the system allows: what lies past it
// was not written by this program and is not read.
constexpr qint64 maxListSize = (maxRecentClasses + 1) * 4096;

QString listPath() {
    return settingsFolder() + u'/' + QCoreApplication::applicationName() +
           QStringLiteral("-classes");
}

// The list as saved, cut to its length before anything else is done with it.
QStringList savedList() {
    const QFileInfo info(listPath());
    if (!info.exists()) {
        return settingsWithinReason()
                   ? QSettings().value(recentKey).toStringList().mid(0, maxRecentClasses)
                   : QStringList();
    }
    QFile file(listPath());
    // Anything but a file (a pipe would make the window wait for a writer) holds no list.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.read(maxListSize);
    QStringList paths;
    for (const QByteArray& line : bytes.split('\n')) {
        if (paths.size() == maxRecentClasses) {
            break;
        }
        if (!line.isEmpty()) {
            paths << QFile::decodeName(line);
        }
    }
    return paths;
}

} // namespace

// Lists written by earlier versions may hold a class twice, by two paths.
QStringList recentClasses() {
    QStringList paths;
    for (const QString& saved : savedList()) {
        const QString canonical = QFileInfo(saved).canonicalFilePath();
        if (!canonical.isEmpty() && !paths.contains(canonical)) {
            paths << canonical;
        }
    }
    return paths;
}

void rememberClass(const QString& path) {
    // One entry for a class reached through a link or a path with "..".
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty() || canonical.contains(u'\n')) {
        return; // gone already, or it would read back as two
    }
    QStringList paths = recentClasses();
    paths.removeAll(canonical);
    paths.prepend(canonical);
    QDir().mkpath(settingsFolder());
    QSaveFile file(listPath());
    if (file.open(QIODevice::WriteOnly)) {
        for (const QString& kept : paths.mid(0, maxRecentClasses)) {
            file.write(QFile::encodeName(kept) + '\n');
        }
        file.commit(); // a list not kept only costs the teacher a few clicks
    }
}

QString classDisplayName(const QString& path) {
    const QFileInfo info(path);
    return path.endsWith(QLatin1String(classExtension)) ? info.completeBaseName() : info.fileName();
}

QString lastClass() {
    const QStringList paths = recentClasses();
    return paths.isEmpty() ? QString() : paths.front();
}

} // namespace bilan
