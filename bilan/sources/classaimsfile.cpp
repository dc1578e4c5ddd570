// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classaimsfile.h"

#include "tables.h"

namespace bilan {

namespace {

// Keys of the class file's JSON; renaming one makes files saved before fall back to the defaults
// for that field.
const QString seuilsKey = QStringLiteral("seuils");
const QString fragileKey = QStringLiteral("fragile");
const QString satisfaisanteKey = QStringLiteral("satisfaisante");
const QString tresBonneKey = QStringLiteral("tres_bonne");
const QString objectifKey = QStringLiteral("objectif");
const QString seancesKey = QStringLiteral("seances_par_semaine");
const QString objectifCleKey = QStringLiteral("cle");
const QString objectifNiveauKey = QStringLiteral("niveau");
const QString pourcentKey = QStringLiteral("pourcent_justes");

// More sessions than days in a week cannot be met.
constexpr int mostSessions = 7;

// Missing or non-integer fields read as -1, and valid() judges the three together: one bad
// threshold brings back all three defaults.
Seuils readSeuils(const QJsonObject& object) {
    const Seuils defaults;
    const Seuils read{object[fragileKey].toInt(-1), object[satisfaisanteKey].toInt(-1),
                      object[tresBonneKey].toInt(-1)};
    return read.valid() ? read : defaults;
}

Objectif readObjectif(const QJsonObject& object) {
    Objectif objectif;
    const int seances = object[seancesKey].toInt(0);
    // Without a count of 1 to 7 sessions the whole aim stays unset, whatever its other fields
    // hold.
    if (seances < 1 || seances > mostSessions) {
        return objectif;
    }
    objectif.seances = seances;
    if (const int cle = object[objectifCleKey].toInt(-1);
        cle >= 0 && cle < static_cast<int>(drill::cles.size())) {
        objectif.cle = cle;
    }
    // A level is kept only when the drill has a text for it.
    if (const int niveau = object[objectifNiveauKey].toInt(-1); !drill::levelText(niveau).empty()) {
        objectif.niveau = niveau;
    }
    if (const int pourcent = object[pourcentKey].toInt(0); pourcent >= 1 && pourcent <= 100) {
        objectif.pourcent = pourcent;
    }
    return objectif;
}

} // namespace

// The thresholds are always written. The aim is written only when set, and each optional part only
// when it holds a value: clef or level 0 or more, a percentage above 0.
void writeAims(const ClassAims& aims, QJsonObject& root) {
    root[seuilsKey] = QJsonObject{{fragileKey, aims.seuils.fragile},
                                  {satisfaisanteKey, aims.seuils.satisfaisante},
                                  {tresBonneKey, aims.seuils.tresBonne}};
    if (!aims.objectif.set()) {
        return;
    }
    QJsonObject objectif{{seancesKey, aims.objectif.seances}};
    if (aims.objectif.cle >= 0) {
        objectif[objectifCleKey] = aims.objectif.cle;
    }
    if (aims.objectif.niveau >= 0) {
        objectif[objectifNiveauKey] = aims.objectif.niveau;
    }
    if (aims.objectif.pourcent > 0) {
        objectif[pourcentKey] = aims.objectif.pourcent;
    }
    root[objectifKey] = objectif;
}

ClassAims readAims(const QJsonObject& root) {
    // A missing or non-object field gives an empty object, so its parts fall back as described
    // above.
    return {readSeuils(root[seuilsKey].toObject()), readObjectif(root[objectifKey].toObject())};
}

} // namespace bilan
