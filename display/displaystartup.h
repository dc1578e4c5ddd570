// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace display {

// Stands guard while the application object connects to the window system: without a display,
// or with one that does not answer, the program ends with one sentence on standard error and
// exit status 1 instead of Qt's abort. Qt's own start-up messages are held meanwhile and
// passed on once the connection is made.
class DisplayStartup {
  public:
    explicit DisplayStartup(const char* programName);
    ~DisplayStartup();
    DisplayStartup(const DisplayStartup&) = delete;
    DisplayStartup& operator=(const DisplayStartup&) = delete;

    // Call once the application object exists.
    void connected();
};

} // namespace display
