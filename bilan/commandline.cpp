/*
 * Turns the program's arguments into a CommandLine. The loop walks the arguments once and stops at
 * the first error. Anything that does not start with '-', the lone "-", and everything after "--"
 * become input files. An export option consumes the next argument as its output path, and each
 * export format may appear only once.
 */
#include "commandline.h"

#include <algorithm>

namespace bilan {

namespace {

// Looks the argument up among exportKinds by option text; it returns null when no kind has that
// option.
const ExportKind* exportOption(const QString& argument) {
    const auto kind = std::find_if(exportKinds.begin(), exportKinds.end(), [&](const auto& k) {
        return argument == QString::fromUtf8(k.option);
    });
    return kind == exportKinds.end() ? nullptr : &*kind;
}

// Why `value` cannot follow the export option `option`, or an empty string.
QString outputNameError(const QString& option, const QStringList& arguments, qsizetype at) {
    if (at >= arguments.size() || arguments[at].isEmpty()) {
        return QString::fromUtf8("l'option %1 demande le nom du fichier à écrire.").arg(option);
    }
    const QString& value = arguments[at];
    // A lone "-" is accepted here as an output path.
    if (value.startsWith(u'-') && value != u'-') {
        // Most likely a forgotten name; a file whose name begins so is written ./-name.
        return QString::fromUtf8("l'option %1 demande le nom du fichier à écrire, pas %2 ; "
                                 "pour un fichier de ce nom, écrire ./%2.")
            .arg(option, value);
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
        // A lone "-" is taken as a file here, not as an option.
        if (optionsOver || !argument.startsWith(u'-') || argument == u'-') {
            line.files << argument;
        } else if (argument == QStringLiteral("--")) {
            optionsOver = true;
        } else if (argument == QStringLiteral("--help") || argument == QStringLiteral("-h")) {
            line.help = true;
        } else if (kind == nullptr) {
            line.error = QString::fromUtf8("option inconnue : %1.").arg(argument);
        } else if (std::any_of(line.exports.begin(), line.exports.end(),
                               [&](const ExportRequest& e) { return e.format == kind->format; })) {
            line.error = QString::fromUtf8("l'option %1 est donnée deux fois.").arg(argument);
        } else if (line.error = outputNameError(argument, arguments, i + 1); line.error.isEmpty()) {
            // Pre-increment makes the loop skip the output path so it is not read again as a file.
            line.exports.push_back({kind->format, arguments[++i]});
        }
    }
    return line;
}

QString usage() {
    return QString::fromUtf8(
        "Usage : lecture-cles-bilan [FICHIER|DOSSIER|CLASSE.classe…]\n"
        "        lecture-cles-bilan [--csv SORTIE.csv] [--pdf SORTIE.pdf] [--xlsx SORTIE.xlsx] "
        "[FICHIER|DOSSIER|CLASSE.classe…]\n"
        "Sans fichier, le bilan lit les résultats de l'utilisateur, là où Lecture de clés "
        "les écrit. Un DOSSIER est une classe : chaque fichier de résultats qu'il contient, "
        "à toute profondeur, est lu. Une SORTIE « - » est la sortie standard.\n");
}

} // namespace bilan
