// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "progresschart.h"

#include <QStringList>

#include <functional>

namespace bilan {

// A progress chart's series of points on screen: hovering a point tells what it stands for,
// clicking a pupil's point calls `picked` with that pupil's name from `names`.
PointSeriesHook pointTips(const QStringList& names,
                          std::function<void(const QString& pupil)> picked);

} // namespace bilan
