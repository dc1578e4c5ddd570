// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace bilan {

// What the system's print service (CUPS) says of one of its printers, "Bureau" or "Bureau/recto".
// Qt hands a job to CUPS without telling whether CUPS took it: CUPS keeps the answer to the last
// request of each thread, which tells.

// Why the printer cannot take a job now, as a French sentence; empty when it can.
QString printerRefusal(const QString& printer);

// Why CUPS refused the job Qt has just handed it from this thread, as a French sentence; empty
// when it took it. Meaningful only right after the printer was asked about above.
QString jobRefusal(const QString& printer);

} // namespace bilan
