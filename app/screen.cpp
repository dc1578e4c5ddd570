// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen.h"

#include <QGuiApplication>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace app {

namespace {
// Far beyond any screen; keeps the conversion to a whole number defined.
constexpr double largestScale = 16;
} // namespace

int wholeScale(double factor) {
    if (!(factor >= 1.5)) {
        return 1; // below 1.5, or not a number
    }
    return static_cast<int>(std::floor(std::min(factor, largestScale) + 0.5));
}

QString wholeScreenFactors(const QString& factors) {
    QStringList entries = factors.split(u';');
    for (QString& entry : entries) {
        // "name=factor", or a factor alone for the screens in their order.
        const qsizetype equals = entry.lastIndexOf(u'=');
        const qsizetype start = equals > 0 ? equals + 1 : 0;
        bool ok = false;
        const double factor = entry.mid(start).toDouble(&ok);
        if (ok) {
            entry = entry.left(start) + QString::number(wholeScale(factor));
        }
    }
    return entries.join(u';');
}

void followScreenScaleInWholeSteps() {
    bool ok = false;
    const double global = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    if (ok && global > 0) {
        qputenv("QT_SCALE_FACTOR", QByteArray::number(wholeScale(global)));
    }
    if (qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS")) {
        qputenv("QT_SCREEN_SCALE_FACTORS",
                wholeScreenFactors(qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS")).toLocal8Bit());
    }
    // The environment's rounding policy would take precedence over the program's.
    qunsetenv("QT_SCALE_FACTOR_ROUNDING_POLICY");
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

QPoint centredPosition(QSize screen, QSize window) {
    return {std::max(0, (screen.width() - window.width()) / 2),
            std::max(0, (screen.height() - window.height()) / 2)};
}

} // namespace app
