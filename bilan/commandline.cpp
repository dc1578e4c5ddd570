#include "commandline.h"

namespace bilan {

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine line;
    bool optionsOver = false;
    for (qsizetype i = 0; i < arguments.size() && line.error.isEmpty(); ++i) {
        const QString& argument = arguments[i];
        if (optionsOver || !argument.startsWith(u'-') || argument == u'-') {
            line.files << argument;
        } else if (argument == QStringLiteral("--")) {
            optionsOver = true;
        } else if (argument == QStringLiteral("--help") || argument == QStringLiteral("-h")) {
            line.help = true;
        } else if (argument == QStringLiteral("--csv") || argument == QStringLiteral("--pdf")) {
            QString& output = argument == QStringLiteral("--csv") ? line.csv : line.pdf;
            if (!output.isEmpty()) {
                line.error = QString::fromUtf8("l'option %1 est donnée deux fois.").arg(argument);
            } else if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) {
                line.error = QString::fromUtf8("l'option %1 demande le nom du fichier à écrire.")
                                 .arg(argument);
            } else {
                output = arguments[++i];
            }
        } else {
            line.error = QString::fromUtf8("option inconnue : %1.").arg(argument);
        }
    }
    return line;
}

QString usage() {
    return QString::fromUtf8(
        "Usage : lecture-cles-bilan [FICHIER…]\n"
        "        lecture-cles-bilan [--csv SORTIE.csv] [--pdf SORTIE.pdf] [FICHIER…]\n"
        "Sans fichier, le bilan lit les résultats de l'utilisateur, là où Lecture de clés "
        "les écrit.\n");
}

} // namespace bilan
