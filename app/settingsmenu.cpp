// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settingsmenu.h"

#include <QMenu>

#include <utility>

namespace app {

// The menu is a child of `parent`, which owns it through Qt's parent-child ownership.
SettingsMenu::SettingsMenu(QWidget* parent) : menu_(new QMenu(parent)) {
    menu_->setObjectName(QStringLiteral("PopupMenu1"));
}

void SettingsMenu::addEntry(const QString& name, const QString& caption, bool enabled,
                            std::function<void()> action) {
    QAction* entry = menu_->addAction(caption);
    entry->setObjectName(name);
    entry->setEnabled(enabled);
    entries_.push_back({entry, std::move(action)});
}

// The chooser returns null when the menu closes with no choice, and no entry's action is null, so
// nothing runs then. An entry whose `run` is empty is skipped too.
void SettingsMenu::popup(const Chooser& chooser, QPoint screenPos) {
    QAction* chosen = chooser(*menu_, screenPos);
    for (const Entry& entry : entries_) {
        if (entry.action == chosen && entry.run) {
            entry.run();
        }
    }
}

} // namespace app
