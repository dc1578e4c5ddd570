// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include <algorithm>

namespace bilan {

namespace {

// Matches the argument exactly against each kind's option text; nullptr for anything else.
const ExportKind* exportOption(const QString& argument) {
    const auto kind = std::find_if(exportKinds.begin(), exportKinds.end(), [&](const auto& k) {
        return argument == QString::fromUtf8(k.option);
    });
    return kind == exportKinds.end() ? nullptr : &*kind;
}

const QString bulletinsOption = QStringLiteral("--bulletins");
const QString periodOption = QStringLiteral("--periode");
const QString fromOption = QStringLiteral("--du");
const QString toOption = QStringLiteral("--au");

// Why the value at `at` cannot follow option `option`, or an empty string; `what` names what
// the option wants: "le nom du fichier à écrire".
QString valueError(const QString& option, const char* what, const QStringList& arguments,
                   qsizetype at, bool dashAllowed) {
    const QString wanted =
        QString::fromUtf8("l'option %1 demande %2").arg(option, QString::fromUtf8(what));
    // Both a missing next argument and an empty one count as no value.
    if (at >= arguments.size() || arguments[at].isEmpty()) {
        return wanted + u'.';
    }
    const QString& value = arguments[at];
    // "--csv --pdf x.pdf" is refused here. A lone "-" is let through only where dashAllowed is
    // set, as it is for export outputs.
    if (value.startsWith(u'-') && !(dashAllowed && value == u'-')) {
        // Most likely a forgotten name; a file whose name begins so is written ./-name.
        return QString::fromUtf8("%1, pas %2 ; pour un nom qui commence ainsi, écrire ./%2.")
            .arg(wanted, value);
    }
    return {};
}

// Reads the value of a period option at `at` into `line`; false after an error set in it.
bool readPeriodOption(const QString& option, const QStringList& arguments, qsizetype at,
                      CommandLine& line) {
    const bool isPreset = option == periodOption;
    // For --periode, day points at line.to but is never used.
    QDate* day = option == fromOption ? &line.from : &line.to;
    // A repeated option is refused before its value is read, so the first value is kept.
    if (isPreset ? line.period.has_value() : day->isValid()) {
        line.error = QString::fromUtf8("l'option %1 est donnée deux fois.").arg(option);
        return false;
    }
    line.error =
        valueError(option, isPreset ? "une période" : "une date AAAA-MM-JJ", arguments, at, false);
    if (!line.error.isEmpty()) {
        return false;
    }
    const QString& value = arguments[at];
    if (isPreset) {
        // An unknown key leaves period empty, and the error lists the valid keys.
        line.period = presetOfKey(value.toStdString());
        if (!line.period) {
            line.error = QString::fromUtf8("la période « %1 » n'existe pas ; les périodes sont : "
                                           "%2.")
                             .arg(value, presetKeys());
        }
    } else {
        *day = QDate::fromString(value, Qt::ISODate);
        // Besides being a valid date, the value must be exactly ten characters. A rejected value
        // resets the date to invalid, so the option still reads as not given.
        if (!day->isValid() || value.size() != 10) {
            *day = QDate();
            line.error = QString::fromUtf8("l'option %1 demande une date AAAA-MM-JJ, pas « %2 ».")
                             .arg(option, value);
        }
    }
    return line.error.isEmpty();
}

// Why the period options given cannot go together; empty when they can.
QString periodError(const CommandLine& line) {
    // --periode brings its own dates, so it cannot be combined with --du or --au. Equal --du and
    // --au dates are allowed.
    if (line.period && (line.from.isValid() || line.to.isValid())) {
        return QString::fromUtf8("l'option --periode ne va pas avec --du ni --au : elle donne "
                                 "ses propres dates.");
    }
    if (line.from.isValid() && line.to.isValid() && line.to < line.from) {
        return QString::fromUtf8("la date de --au (%1) est avant celle de --du (%2).")
            .arg(line.to.toString(Qt::ISODate), line.from.toString(Qt::ISODate));
    }
    return {};
}

} // namespace

// The loop stops at the first error. An option that takes a value consumes the next argument by
// advancing i.
CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine line;
    bool optionsOver = false;
    for (qsizetype i = 0; i < arguments.size() && line.error.isEmpty(); ++i) {
        const QString& argument = arguments[i];
        const ExportKind* kind = exportOption(argument);
        // Checked first: after "--", anything is a file, and so is a lone "-" or any argument not
        // starting with a dash.
        if (optionsOver || !argument.startsWith(u'-') || argument == u'-') {
            line.files << argument;
        } else if (argument == QStringLiteral("--")) {
            optionsOver = true;
        } else if (argument == QStringLiteral("--help") || argument == QStringLiteral("-h")) {
            line.help = true;
        } else if (argument == bulletinsOption) {
            // A second --bulletins is refused, and so is a missing or dash-led folder name.
            if (!line.bulletins.isEmpty()) {
                line.error = QString::fromUtf8("l'option %1 est donnée deux fois.").arg(argument);
            } else if (line.error = valueError(argument, "le dossier où écrire les bulletins",
                                               arguments, i + 1, false);
                       line.error.isEmpty()) {
                line.bulletins = arguments[++i];
            }
        } else if (argument == periodOption || argument == fromOption || argument == toOption) {
            // i advances past the value only on success; on failure the error already ends the
            // loop.
            if (readPeriodOption(argument, arguments, i + 1, line)) {
                ++i;
            }
        } else if (kind == nullptr) {
            line.error = QString::fromUtf8("option inconnue : %1.").arg(argument);
        } else if (std::any_of(line.exports.begin(), line.exports.end(),
                               [&](const ExportRequest& e) { return e.format == kind->format; })) {
            line.error = QString::fromUtf8("l'option %1 est donnée deux fois.").arg(argument);
        } else if (line.error =
                       valueError(argument, "le nom du fichier à écrire", arguments, i + 1, true);
                   line.error.isEmpty()) {
            line.exports.push_back({kind->format, arguments[++i]});
        }
    }
    // The cross-option checks run only when every argument parsed on its own.
    if (line.error.isEmpty()) {
        line.error = periodError(line);
    }
    return line;
}

// %1 receives the list of period keys.
QString usage() {
    return QString::fromUtf8(
               "Usage : lecture-cles-bilan [FICHIER|DOSSIER|CLASSE.classe…]\n"
               "        lecture-cles-bilan [--csv SORTIE.csv] [--pdf SORTIE.pdf] [--xlsx "
               "SORTIE.xlsx] "
               "[FICHIER|DOSSIER|CLASSE.classe…]\n"
               "        lecture-cles-bilan --bulletins DOSSIER-DES-BULLETINS "
               "[FICHIER|DOSSIER|CLASSE.classe…]\n"
               "        lecture-cles-bilan --help (ou -h) : cet usage\n"
               "Période, pour la fenêtre et chaque export : --periode PÉRIODE (%1), ou --du "
               "AAAA-MM-JJ "
               "et --au AAAA-MM-JJ, l'un ou l'autre ou les deux. Les trimestres, les semestres et "
               "l'année "
               "sont ceux de l'année scolaire d'une CLASSE.classe donnée, sinon de la dernière "
               "année "
               "scolaire des résultats. Sans elles, c'est la période enregistrée dans la première "
               "CLASSE.classe donnée, sinon tout.\n"
               "Sans fichier, le bilan lit les résultats de l'utilisateur, là où Lecture de clés "
               "les écrit. Un DOSSIER est une classe : chaque fichier de résultats qu'il contient, "
               "à toute profondeur, est lu. Une SORTIE « - » est la sortie standard. --bulletins "
               "écrit un "
               "bulletin PDF par élève, "
               "nommé d'après lui.\n")
        .arg(presetKeys());
}

// Charts are needed only for per-pupil bulletins or a PDF export.
bool CommandLine::drawsCharts() const {
    return !bulletins.isEmpty() ||
           std::any_of(exports.begin(), exports.end(), [](const ExportRequest& request) {
               return request.format == ExportFormat::Pdf;
           });
}

} // namespace bilan
