// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exportfailure.h"

#include "frenchtext.h"
#include "systemerror.h"
#include "xlsxexport.h"

#include <QDir>

namespace bilan {

namespace {

// Gives the clause that follows the colon in failureSentence. None and FolderNotMade give nothing:
// failureSentence returns early for None and writes FolderNotMade's sentence itself.
QString cause(const ExportFailure& failure) {
    using Kind = ExportFailure::Kind;
    switch (failure.kind) {
    case Kind::OutputIsInput:
        return QString::fromUtf8("c'est un des fichiers de résultats lus, qui reste tel quel");
    case Kind::System:
        return systemErrorText(failure.error);
    case Kind::ReportNotDrawn:
        return QString::fromUtf8("Qt n'a pas pu le dessiner");
    case Kind::PageNotDrawn:
        return QString::fromUtf8("la page n'a pu être dessinée");
    case Kind::WorkbookNotMade:
        return QString::fromUtf8("la bibliothèque libxlsxwriter n'a pas pu le faire");
    case Kind::WorkbookTooLong:
        // Both numbers go through numberText, so they are written the French way, like the other
        // counts.
        return QString::fromUtf8("un classeur ne tient que %1 lignes de résultats, il y en a %2")
            .arg(numberText(xlsxMaxTallies), numberText(failure.count));
    case Kind::Link:
        return QString::fromUtf8("c'est un lien symbolique, qu'un export ne suit jamais");
    case Kind::NoReader:
        return QString::fromUtf8("c'est un tube que personne ne lit");
    case Kind::NotAFile:
        return QString::fromUtf8("ce n'est pas un fichier ordinaire");
    case Kind::Stalled:
        // For Stalled, `count` holds the seconds waited, not a number of tallies.
        return QString::fromUtf8("le tube n'a rien lu pendant %1 secondes")
            .arg(numberText(failure.count));
    case Kind::NameTaken:
        return QString::fromUtf8("ce nom et toutes ses copies numérotées sont déjà pris");
    case Kind::None:
    case Kind::FolderNotMade:
        break;
    }
    return {};
}

} // namespace

QString failureSentence(const ExportFailure& failure, Opening opening) {
    // The path is shown with the platform's separators, whatever form it was stored in.
    const QString where = QDir::toNativeSeparators(failure.path);
    QString sentence;
    switch (failure.kind) {
    case ExportFailure::Kind::None:
        return {};
    case ExportFailure::Kind::FolderNotMade:
        sentence = QString::fromUtf8("le dossier %1 ne peut être créé.").arg(where);
        break;
    default: {
        // Without a noun, this reads "impossible d'écrire /chemin : cause."; with "le fichier CSV"
        // it reads "impossible d'écrire le fichier CSV /chemin : cause.". The space before the
        // colon is non-breaking, as French typography wants.
        const QString what = failure.document.isEmpty() ? where : failure.document + u' ' + where;
        sentence = QString::fromUtf8("impossible d'écrire %1\u00a0: %2.").arg(what, cause(failure));
    }
    }
    return opened(sentence, opening);
}

} // namespace bilan
