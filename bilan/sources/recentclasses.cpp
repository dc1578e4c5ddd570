// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "recentclasses.h"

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

QStringList recentClasses() {
    QStringList paths = savedList();
    paths.removeIf([](const QString& path) { return !QFileInfo::exists(path); });
    return paths;
}

void rememberClass(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (absolute.contains(u'\n')) {
        return; // it would read back as two
    }
    QStringList paths = savedList();
    paths.removeAll(absolute);
    paths.prepend(absolute);
    QDir().mkpath(settingsFolder());
    QSaveFile file(listPath());
    if (file.open(QIODevice::WriteOnly)) {
        for (const QString& kept : paths.mid(0, maxRecentClasses)) {
            file.write(QFile::encodeName(kept) + '\n');
        }
        file.commit(); // a list not kept only costs the teacher a few clicks
    }
}

QString lastClass() {
    const QStringList paths = recentClasses();
    return paths.isEmpty() ? QString() : paths.front();
}

} // namespace bilan
