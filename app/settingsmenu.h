// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace app {

// The popup settings menu: plain entries, no check marks, no separators. An entry's action
// runs only after the menu has closed on it.
class SettingsMenu {
  public:
    using Chooser = std::function<QAction*(QMenu& menu, QPoint screenPos)>;

    explicit SettingsMenu(QWidget* parent);

    // `action` may be empty: choosing the entry then only closes the menu.
    void addEntry(const QString& name, const QString& caption, bool enabled,
                  std::function<void()> action);
    // Opens the menu through `chooser` and runs the chosen entry's action, if any.
    void popup(const Chooser& chooser, QPoint screenPos);

  private:
    struct Entry {
        QAction* action;
        std::function<void()> run;
    };

    QMenu* menu_;
    std::vector<Entry> entries_;
};

} // namespace app
