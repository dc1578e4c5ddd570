// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pointtips.h"

#include <QChart>
#include <QCursor>
#include <QScatterSeries>
#include <QToolTip>

#include <memory>
#include <utility>

namespace bilan {

PointSeriesHook pointTips(const QStringList& names,
                          std::function<void(const QString& pupil)> picked) {
    return [names, picked = std::move(picked)](QChart* chart, QScatterSeries* series,
                                               const std::vector<ChartPoint>& points) {
        const auto shared = std::make_shared<const std::vector<ChartPoint>>(points);
        // The chart keeps the text as its tooltip too: the view asks the scene for one once the
        // mouse rests, and would hide a tooltip the chart did not hold.
        QObject::connect(series, &QScatterSeries::hovered, series,
                         [chart, shared, names](const QPointF& at, bool entered) {
                             QStringList texts;
                             for (const ChartPoint& point : pointsAt(*shared, at)) {
                                 texts << pointText(point, names);
                             }
                             const QString text =
                                 entered ? texts.join(QStringLiteral("\n\n")) : QString();
                             chart->setToolTip(text);
                             QToolTip::showText(QCursor::pos(), text);
                         });
        QObject::connect(series, &QScatterSeries::clicked, series,
                         [shared, names, picked](QPointF at) {
                             const std::vector<ChartPoint> found = pointsAt(*shared, at);
                             if (!found.empty() && found.front().pupil >= 0 && picked) {
                                 picked(names.value(found.front().pupil));
                             }
                         });
    };
}

} // namespace bilan
