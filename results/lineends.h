// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace results {

// The lines of `content`, each ended by CR LF, CR alone or LF alone, written back each
// followed by CR LF: empty lines stay, a last line without an end gets one, a final end adds
// no empty line, and the bytes of every line stay as they were.
QByteArray withCrLfEnds(const QByteArray& content);

// Tells, from the bytes of a file fed in pieces of any size, whether withCrLfEnds would give
// them back unchanged: empty, or every line ended by CR LF and nothing else.
class CrLfCheck {
  public:
    void feed(const char* data, qsizetype size);
    bool crLfOnly() const { return !broken_ && !lastWasCr_ && (empty_ || lastWasLf_); }

  private:
    bool broken_ = false;
    bool empty_ = true;
    bool lastWasCr_ = false; // the last byte fed, for a pair split between two pieces
    bool lastWasLf_ = false;
};

} // namespace results
