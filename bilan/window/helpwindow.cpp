// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpwindow.h"

#include "windowfit.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace bilan {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser) {
    setWindowTitle(QString::fromUtf8("Aide – Bilan des résultats"));
    // Closing destroys the window, so whoever holds a pointer to it must not use it once it is
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    browser_->setObjectName(QStringLiteral("manual"));
    // Links off the manual open in the desktop's browser, not in this one.
    browser_->setOpenExternalLinks(true);
    // The manual is read from the program's own resources, with no file beside it.
    browser_->setSource(QUrl(QStringLiteral("qrc:/aide/aide.html")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    fitWindowToScreen(this, QSize(820, 760));
}

} // namespace bilan
