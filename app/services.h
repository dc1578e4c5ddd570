// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QPoint>
#include <QString>

#include <functional>

class QAction;
class QMenu;

namespace drill {
class Clock;
}

namespace app {

// What the window takes from outside. Tests replace each piece so that nothing blocks and
// nothing is written to the real home folder.
struct Services {
    drill::Clock& clock;               // seeds of the note generation
    std::function<void(int ms)> pause; // blocks the user-interface thread
    std::function<void(const QString& title, const QString& text)> errorBox;
    // Opens the menu at a screen position and returns the chosen entry, or null.
    std::function<QAction*(QMenu& menu, QPoint screenPos)> menuChooser;
    std::function<QDateTime()> now; // local date and time of a results line
    QLocale locale;           // decimal separator of the status texts, date and time of the results
    QByteArray resultsFolder; // as the file system names it
    // Ends the program once the handlers that are running have returned.
    std::function<void()> endProgram;
};

// The real pieces: QThread::msleep, a modal stop box with one plain OK button, QMenu::exec,
// the system clocks and locale, the default results folder, and leaving the event loop.
Services realServices(drill::Clock& clock);

} // namespace app
