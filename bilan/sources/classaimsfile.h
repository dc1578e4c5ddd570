// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "classaims.h"

#include <QJsonObject>

namespace bilan {

// The thresholds and the weekly aim as fields of a class file's root object.
void writeAims(const ClassAims& aims, QJsonObject& root);

// Those of `root`; thresholds missing or out of order keep the defaults, and a part of the
// aim that makes no sense is left out (the whole aim without a count of sessions), so that a
// class file from before them, or one edited by hand, still opens.
ClassAims readAims(const QJsonObject& root);

} // namespace bilan
