// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include <algorithm>

namespace bilan {

namespace {

const ExportKind* exportOption(const QString& argument) {
    const auto kind = std::find_if(exportKinds.begin(), exportKinds.end(), [&](const auto& k) {
        return argument == QString::fromUtf8(k.option);
    });
    return kind == exportKinds.end() ? nullptr : &*kind;
}

const QString bulletinsOption = QStringLiteral("--bulletins");

// Why the value at `at` cannot follow option `option`, or an empty string; `what` names what
// the option wants: "le nom du fichier à écrire".
QString valueError(const QString& option, const char* what, const QStringList& arguments,
                   qsizetype at, bool dashAllowed) {
    const QString wanted =
        QString::fromUtf8("l'option %1 demande %2").arg(option, QString::fromUtf8(what));
    if (at >= arguments.size() || arguments[at].isEmpty()) {
        return wanted + u'.';
    }
    const QString& value = arguments[at];
    if (value.startsWith(u'-') && !(dashAllowed && value == u'-')) {
        // Most likely a forgotten name; a file whose name begins so is written ./-name.
        return QString::fromUtf8("%1, pas %2 ; pour un nom qui commence ainsi, écrire ./%2.")
            .arg(wanted, value);
    }
    return {};
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine line;
    bool optionsOver = false;
    for (qsizetype i = 0; i < arguments.size() && line.error.isEmpty(); ++i) {
        const QString& argument = arguments[i];
        const ExportKind* kind = exportOption(argument);
        if (optionsOver || !argument.startsWith(u'-') || argument == u'-') {
            line.files << argument;
        } else if (argument == QStringLiteral("--")) {
            optionsOver = true;
        } else if (argument == QStringLiteral("--help") || argument == QStringLiteral("-h")) {
            line.help = true;
        } else if (argument == bulletinsOption) {
            if (!line.bulletins.isEmpty()) {
                line.error = QString::fromUtf8("l'option %1 est donnée deux fois.").arg(argument);
            } else if (line.error = valueError(argument, "le dossier où écrire les bulletins",
                                               arguments, i + 1, false);
                       line.error.isEmpty()) {
                line.bulletins = arguments[++i];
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
    return line;
}

QString usage() {
    return QString::fromUtf8(
        "Usage : lecture-cles-bilan [FICHIER|DOSSIER|CLASSE.classe…]\n"
        "        lecture-cles-bilan [--csv SORTIE.csv] [--pdf SORTIE.pdf] [--xlsx SORTIE.xlsx] "
        "[--classe-csv SORTIE.csv] [FICHIER|DOSSIER|CLASSE.classe…]\n"
        "        lecture-cles-bilan --bulletins DOSSIER-DES-BULLETINS "
        "[FICHIER|DOSSIER|CLASSE.classe…]\n"
        "        lecture-cles-bilan --help (ou -h) : cet usage\n"
        "Sans fichier, le bilan lit les résultats de l'utilisateur, là où Lecture de clés "
        "les écrit. Un DOSSIER est une classe : chaque fichier de résultats qu'il contient, "
        "à toute profondeur, est lu. Une SORTIE « - » est la sortie standard. --classe-csv écrit "
        "la vue "
        "de la classe, une ligne par élève, avec les seuils et l'objectif de la première "
        "CLASSE.classe. --bulletins écrit un bulletin PDF par élève, nommé d'après lui.\n");
}

bool CommandLine::drawsCharts() const {
    return !bulletins.isEmpty() ||
           std::any_of(exports.begin(), exports.end(), [](const ExportRequest& request) {
               return request.format == ExportFormat::Pdf;
           });
}

} // namespace bilan
