// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "displaystartup.h"
#include "firstpaint.h"
#include "form1.h"
#include "keyanswers.h"
#include "qtfrench.h"
#include "screen.h"
#include "services.h"
#include "windowgone.h"

#include "clock.h"
#include "keyboards.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <chrono>
#include <memory>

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
    // MIDI keyboards are listened to from a second after the first paint on, off the window's
    // thread: setting up the MIDI libraries never competes with showing the window, and no key
    // can answer before the first memorisation pause, which is longer, has ended.
    app::KeyAnswers keyAnswers(form);
    std::unique_ptr<midi::Keyboards> keyboards;
    app::afterFirstPaint(&form, [&] {
        QTimer::singleShot(std::chrono::seconds(1), &form, [&] {
            keyboards = std::make_unique<midi::Keyboards>(
                [&keyAnswers](int noteNumber) { keyAnswers.keyPressed(noteNumber); });
        });
    });
    return QApplication::exec();
}
