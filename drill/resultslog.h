// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace drill {

// Where the drill appends its tally. Apart from the display because it is the one thing the
// drill asks for that can fail.
class ResultsLog {
  public:
    virtual ~ResultsLog() = default;
    // Appends one line describing the tally; throws on failure, which abandons the caller.
    virtual void Sauveresul() = 0;
};

} // namespace drill
