#include "form1.h"
#include "screen.h"
#include "services.h"

#include "clock.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>

int main(int argc, char* argv[]) {
#ifdef Q_OS_LINUX
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("lecture-cles needs a display and none is set (neither DISPLAY nor "
                   "WAYLAND_DISPLAY): start it with scripts/run-headless.sh for a virtual one "
                   "that a VNC viewer on this machine can show.\n",
                   stderr);
        return 1;
    }
#endif
    app::disableHighDpiScaling();
    QApplication application(argc, argv);
    drill::SystemClock clock;
    app::TForm1 form(app::realServices(clock));
    form.move(app::centredPosition(form.screen()->geometry().size(), form.size()));
    form.show();
    return QApplication::exec();
}
