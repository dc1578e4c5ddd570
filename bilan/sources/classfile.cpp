// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classfile.h"

#include "classaimsfile.h"
#include "classcalendar.h"

#include "dateform.h"
#include "tables.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace bilan {

namespace {

// The format name is the file's signature: loadClass refuses a root without exactly this value.
const QString formatKey = QStringLiteral("format");
const QString formatName = QStringLiteral("lecture-cles-bilan classe");
const QString foldersKey = QStringLiteral("dossiers");
const QString filesKey = QStringLiteral("fichiers");
const QString namesKey = QStringLiteral("eleves");
const QString filtersKey = QStringLiteral("filtres");
const QString datesKey = QStringLiteral("dates");
const QString closedKey = QStringLiteral("fermes");
const QString calendarKey = QStringLiteral("calendrier");
const QString localeKey = QStringLiteral("langue");
const QString dateKey = QStringLiteral("date");
const QString timeKey = QStringLiteral("heure");
const QString cleKey = QStringLiteral("cle");
const QString niveauKey = QStringLiteral("niveau");
const QString periodKey = QStringLiteral("periode");
const QString fromKey = QStringLiteral("du");
const QString toKey = QStringLiteral("au");

// Far more than a school's worth of paths; a larger file is not a class.
constexpr qint64 maxClassFileSize = 16 * 1024 * 1024;

// `path` relative to `folder` when below it, else absolute.
QString stored(const QDir& folder, const QString& path) {
    // Example with folder "/cours": "/cours/cm2/a.txt" gives "cm2/a.txt", while "/notes/a.txt"
    // gives "../notes/a.txt" and is stored absolute. Only ".." itself or a "../" start means
    // outside, so a name like "..a" below the folder stays relative.
    const QString relative = folder.relativeFilePath(QFileInfo(path).absoluteFilePath());
    if (relative == QStringLiteral("..") || relative.startsWith(QStringLiteral("../"))) {
        return QFileInfo(path).absoluteFilePath();
    }
    // The folder itself gives an empty relative path, stored as "." so that restoredList does not
    // drop it as empty.
    return relative.isEmpty() ? QStringLiteral(".") : relative;
}

QString restored(const QDir& folder, const QString& path) {
    // Relative entries are joined to the class file's folder and absolute ones kept; cleanPath
    // removes "." and ".." parts, so "." comes back as the folder.
    return QDir::cleanPath(folder.absoluteFilePath(path));
}

QJsonArray storedList(const QDir& folder, const QStringList& paths) {
    QJsonArray list;
    for (const QString& path : paths) {
        list.append(stored(folder, path));
    }
    return list;
}

QStringList restoredList(const QDir& folder, const QJsonValue& value) {
    QStringList paths;
    for (const QJsonValue& item : value.toArray()) {
        // Entries that are not strings, or are empty, are skipped without failing the load.
        if (item.isString() && !item.toString().isEmpty()) {
            paths << restored(folder, item.toString());
        }
    }
    return paths;
}

QJsonObject filtersObject(const TallyFilter& filters) {
    // Only filters that are set are written; readFilters leaves a missing key at TallyFilter's
    // starting value.
    QJsonObject object;
    if (filters.cle >= 0) {
        object[cleKey] = filters.cle;
    }
    if (filters.niveau >= 0) {
        object[niveauKey] = filters.niveau;
    }
    if (filters.period) {
        object[periodKey] = QString::fromUtf8(periodRow(*filters.period).key);
    }
    if (!filters.from.isNull()) {
        object[fromKey] = filters.from.toString(Qt::ISODate);
    }
    if (!filters.to.isNull()) {
        object[toKey] = filters.to.toString(Qt::ISODate);
    }
    return object;
}

TallyFilter readFilters(const QJsonObject& object) {
    TallyFilter filters;
    // Missing keys, wrong types and out-of-range numbers all end as ignored, leaving the filter
    // unset.
    const int cle = object[cleKey].toInt(-1);
    if (cle >= 0 && cle < static_cast<int>(drill::cles.size())) {
        filters.cle = cle;
    }
    const int niveau = object[niveauKey].toInt(-1);
    if (!drill::levelText(niveau).empty()) {
        filters.niveau = niveau;
    }
    filters.period = presetOfKey(object[periodKey].toString().toStdString());
    // A missing or malformed date gives a null QDate, which filtersObject treats as an unset
    // bound.
    filters.from = QDate::fromString(object[fromKey].toString(), Qt::ISODate);
    filters.to = QDate::fromString(object[toKey].toString(), Qt::ISODate);
    return filters;
}

// A locale named so that QLocale reads it back whole: language, script and territory.
QString localeCode(const QLocale& locale) {
    // Example: French as used in France gives "fr_Latn_FR"; the C locale has no codes to join and
    // is named "C" alone.
    if (locale.language() == QLocale::C) {
        return QStringLiteral("C");
    }
    return QStringList{QLocale::languageToCode(locale.language()),
                       QLocale::scriptToCode(locale.script()),
                       QLocale::territoryToCode(locale.territory())}
        .join(u'_');
}

// A form by what it is compiled from, as the index of a form may change with Qt's locales.
QJsonObject datesObject(const QDir& folder, const QMap<QString, int>& dateForms) {
    QJsonObject object;
    for (auto it = dateForms.begin(); it != dateForms.end(); ++it) {
        // Keyed by the results file's stored path; the value keeps the locale and date and time
        // formats the form is compiled from, which readDates matches back to a form.
        const results::TimestampForm origin = dateFormOrigin(it.value());
        object[stored(folder, it.key())] = QJsonObject{{localeKey, localeCode(origin.writer)},
                                                       {dateKey, origin.dateFormat},
                                                       {timeKey, origin.timeFormat}};
    }
    return object;
}

// A form this build of the program does not know is left out: the file is then read as if
// none had been picked.
QMap<QString, int> readDates(const QDir& folder, const QJsonObject& object) {
    QMap<QString, int> dateForms;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QJsonObject form = it.value().toObject();
        const QString locale = form[localeKey].toString();
        // An entry without a path or a locale cannot name a form and is skipped.
        if (it.key().isEmpty() || locale.isEmpty()) {
            continue;
        }
        const int index =
            dateFormIndex({QLocale(locale), form[dateKey].toString(), form[timeKey].toString()});
        if (index >= 0) {
            dateForms.insert(restored(folder, it.key()), index);
        }
    }
    return dateForms;
}

QString unreadable(const QString& path, const QString& why) {
    // `why` completes the sentence "Le fichier de classe « … »", with narrow no-break spaces
    // inside the guillemets.
    return QStringLiteral("Le fichier de classe «\u202f%1\u202f» %2.")
        .arg(QDir::toNativeSeparators(path), why);
}

} // namespace

// Returns an empty string on success, else a French message for the user. Paths below the class
// file's folder are stored relative to it, so a class moved along with its folder still finds its
// files.
QString saveClass(const Classe& classe, const QString& path) {
    const QDir folder = QFileInfo(path).absoluteDir();
    QJsonObject names;
    for (auto it = classe.names.begin(); it != classe.names.end(); ++it) {
        names[stored(folder, it.key())] = it.value();
    }
    QJsonObject root{{formatKey, formatName},
                     {foldersKey, storedList(folder, classe.folders)},
                     {filesKey, storedList(folder, classe.files)},
                     {namesKey, names},
                     {datesKey, datesObject(folder, classe.dateForms)},
                     {closedKey, storedList(folder, classe.closed)},
                     {filtersKey, filtersObject(classe.filters)},
                     {calendarKey, calendarObject(classe.calendar)}};
    writeAims(classe.aims, root);
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);

    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo target(path);
    // A folder or other non-file at the path is refused before QSaveFile tries to replace it.
    if (target.exists() && !target.isFile()) {
        return QStringLiteral(
                   "La classe ne peut pas être enregistrée dans «\u202f%1\u202f»\u00a0: ce n'est "
                   "pas un fichier.")
            .arg(shown);
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // save leaves the earlier file as it was, as the message below says.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return QStringLiteral(
                   "La classe ne peut pas être enregistrée dans «\u202f%1\u202f»\u00a0: le dossier "
                   "n'existe pas ou refuse l'écriture.")
            .arg(shown);
    }
    // A short write is caught before commit(); cancelWriting() drops the temporary file.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        file.cancelWriting();
        return QStringLiteral(
                   "La classe n'a pas pu être enregistrée entière dans «\u202f%1\u202f» (disque "
                   "plein\u202f?)\u202f; le fichier d'avant est resté tel quel.")
            .arg(shown);
    }
    return {};
}

// Checks run in order (exists, is a file, size, opens, parses with the right format); the first to
// fail sets `problem` and returns the class empty, and on success `problem` stays empty.
LoadedClass loadClass(const QString& path) {
    LoadedClass loaded;
    const QFileInfo info(path);
    if (!info.exists()) {
        loaded.problem = unreadable(path, QStringLiteral("n'existe pas"));
        return loaded;
    }
    if (!info.isFile()) {
        loaded.problem = unreadable(path, QStringLiteral("n'est pas un fichier"));
        return loaded;
    }
    // The size is checked before anything is read, so an oversized file never reaches memory.
    if (info.size() > maxClassFileSize) {
        loaded.problem = unreadable(path, QStringLiteral("est bien trop grand pour une classe"));
        return loaded;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        loaded.problem = unreadable(path, QStringLiteral("ne peut pas être lu"));
        return loaded;
    }
    QJsonParseError error;
    // At most maxClassFileSize bytes are read even if the file grew after the size check; a file
    // cut short then fails to parse.
    const QJsonDocument document = QJsonDocument::fromJson(file.read(maxClassFileSize), &error);
    const QJsonObject root = document.object();
    // A document that is not an object gives an empty root, so it fails the format test with the
    // same message.
    if (error.error != QJsonParseError::NoError || root[formatKey].toString() != formatName) {
        loaded.problem =
            unreadable(path, QStringLiteral("n'est pas une classe enregistrée par ce programme, "
                                            "ou il a été abîmé"));
        return loaded;
    }
    const QDir folder = info.absoluteDir();
    loaded.classe.folders = restoredList(folder, root[foldersKey]);
    loaded.classe.files = restoredList(folder, root[filesKey]);
    const QJsonObject names = root[namesKey].toObject();
    for (auto it = names.begin(); it != names.end(); ++it) {
        // Names are trimmed and blank ones dropped, so a name emptied in the file is not kept.
        const QString name = it.value().toString().trimmed();
        if (!name.isEmpty()) {
            loaded.classe.names.insert(restored(folder, it.key()), name);
        }
    }
    // Missing sections read as empty objects or arrays, so each part falls back to its defaults
    // and a file lacking some still loads.
    loaded.classe.dateForms = readDates(folder, root[datesKey].toObject());
    loaded.classe.closed = restoredList(folder, root[closedKey]);
    loaded.classe.filters = readFilters(root[filtersKey].toObject());
    loaded.classe.calendar = readCalendar(root[calendarKey].toObject());
    loaded.classe.aims = readAims(root);
    return loaded;
}

QString className(const QString& classFile, const QStringList& folders) {
    if (!classFile.isEmpty()) {
        // Only the last suffix is removed: "cm2.groupe.json" gives "cm2.groupe".
        return QFileInfo(classFile).completeBaseName();
    }
    // cleanPath drops a trailing slash, so "/cours/cm2/" gives "cm2" and not an empty name; with
    // neither a class file nor a folder, the name is empty.
    return folders.isEmpty() ? QString() : QFileInfo(QDir::cleanPath(folders.front())).fileName();
}

} // namespace bilan
