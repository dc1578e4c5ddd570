// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtfrench.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace display {

bool loadQtFrench() {
    // Parented to the application, which deletes it. If loading fails, it is deleted here instead.
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Looks in Qt's translations folder for qtbase files with "_" and a French locale suffix, such
    // as qtbase_fr.qm.
    if (!translator->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace display
