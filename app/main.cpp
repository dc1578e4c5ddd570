// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "displaystartup.h"
#include "form1.h"
#include "qtfrench.h"
#include "screen.h"
#include "services.h"
#include "windowgone.h"

#include "clock.h"

#include <QApplication>
#include <QScreen>

int main(int, char* argv[]) {
    display::DisplayStartup displayStartup("lecture-cles");
    app::followScreenScaleInWholeSteps();
    // The program takes no command line: Qt gets none either (-reverse, -platform, -style…),
    // while its environment variables still apply.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    displayStartup.connected();
    display::loadQtFrench();
    drill::SystemClock clock;
    app::TForm1 form(app::realServices(clock));
    form.move(app::centredPosition(form.screen()->geometry().size(), form.size()));
    form.show();
    app::WindowGone windowGone(form);
    application.installNativeEventFilter(&windowGone);
    return QApplication::exec();
}
