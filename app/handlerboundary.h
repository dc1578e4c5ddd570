// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <utility>

namespace app {

// The program's name as error boxes show it: the executable's file name without its folder,
// cut before its first full stop, first character as it is, the rest in lower case.
QString programTitle(const QString& executablePath);

// The one place where errors escaping an event handler are caught, since Qt lets no
// exception cross its event loop: the rest of the handler is skipped (the exception has
// already unwound it) and the error box shows the message with a full stop added.
class HandlerBoundary {
  public:
    using ErrorBox = std::function<void(const QString& title, const QString& text)>;

    HandlerBoundary(QString title, ErrorBox errorBox)
        : title_(std::move(title)), errorBox_(std::move(errorBox)) {}

    template <typename Handler> void run(Handler&& handler) const {
        try {
            std::forward<Handler>(handler)();
        } catch (const std::exception& error) {
            report(error);
        }
    }

  private:
    void report(const std::exception& error) const;

    QString title_;
    ErrorBox errorBox_;
};

} // namespace app
