// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classaims.h"
#include "schoolterms.h"
#include "tallyfilter.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace bilan {

// A class: the folders scanned for results files, the files opened one by one, each file's
// pupil name that the files alone would not give back (a teacher's name, an account's full
// name), the filters, of which the clef, level and period are kept, the date forms the teacher
// picked (a file's path to an index into `allDateForms()`), the files of the class folders that
// the teacher closed, the school's terms, and the thresholds and aim the teacher set. Paths are
// absolute.
struct Classe {
    QStringList folders;
    QStringList files;
    QMap<QString, QString> names;
    TallyFilter filters;
    QMap<QString, int> dateForms;
    QStringList closed;
    SchoolCalendar calendar;
    ClassAims aims;
    bool operator==(const Classe&) const = default;
};

constexpr char classExtension[] = ".classe";

// The class's name as documents give it: the class file's without its extension, else the
// first class folder's; empty for neither.
QString className(const QString& classFile, const QStringList& folders);

// Writes `classe` to `path` through a temporary renamed over it, paths below the class file's
// folder stored relative to it so that the folder can be moved; empty on success, else a
// French sentence, the old file then left as it was.
QString saveClass(const Classe& classe, const QString& path);

struct LoadedClass {
    Classe classe;
    QString problem; // empty when read; else a French sentence and an empty class
};

// The class saved in `path`; a missing or ill-typed field keeps its default.
LoadedClass loadClass(const QString& path);

} // namespace bilan
