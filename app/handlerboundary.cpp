// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlerboundary.h"

#include <QFileInfo>

namespace app {

QString programTitle(const QString& executablePath) {
    // For "/opt/KEYS.v2.exe", fileName gives "KEYS.v2.exe" and section 0 gives "KEYS". The result
    // is then "Keys".
    const QString name = QFileInfo(executablePath).fileName().section(QLatin1Char('.'), 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

void HandlerBoundary::report(const std::exception& error) const {
    errorBox_(title_, QString::fromUtf8(error.what()) + QLatin1Char('.'));
}

} // namespace app
