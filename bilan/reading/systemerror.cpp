// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemerror.h"

#include <cerrno>
#include <cstring>

namespace bilan {

// Common `errno` values get fixed French phrases. Any other value falls back to `strerror`.
QString systemErrorText(int error) {
    const char* text = nullptr;
    switch (error) {
    case ENOSPC:
        text = "le disque est plein";
        break;
    case EDQUOT:
        text = "le quota de disque est atteint";
        break;
    case EFBIG:
        text = "le fichier dépasse la taille permise";
        break;
    case EACCES:
    // Both permission errors give the same phrase.
    case EPERM:
        text = "permission refusée";
        break;
    case EROFS:
        text = "le disque est en lecture seule";
        break;
    case ENOENT:
        // `ENOENT` is phrased as the folder not existing.
        text = "le dossier n'existe pas";
        break;
    case ENOTDIR:
        text = "une partie du chemin n'est pas un dossier";
        break;
    case EISDIR:
        text = "c'est un dossier";
        break;
    case ENAMETOOLONG:
        text = "le nom est trop long";
        break;
    case ELOOP:
        text = "les liens symboliques forment une boucle";
        break;
    case EIO:
        text = "erreur d'entrée-sortie du disque";
        break;
    default:
        // Returns directly: the system message is decoded with the local 8-bit encoding, whereas
        // the fixed phrases above are decoded as UTF-8.
        return QString::fromLocal8Bit(std::strerror(error));
    }
    return QString::fromUtf8(text);
}

} // namespace bilan
