#include "displaystartup.h"
#include "form1.h"
#include "screen.h"
#include "services.h"

#include "clock.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[]) {
    display::DisplayStartup displayStartup("lecture-cles");
    app::disableHighDpiScaling();
    QApplication application(argc, argv);
    displayStartup.connected();
    drill::SystemClock clock;
    app::TForm1 form(app::realServices(clock));
    form.move(app::centredPosition(form.screen()->geometry().size(), form.size()));
    form.show();
    return QApplication::exec();
}
