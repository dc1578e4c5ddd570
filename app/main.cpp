#include "displaystartup.h"
#include "form1.h"
#include "qtfrench.h"
#include "screen.h"
#include "services.h"

#include "clock.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[]) {
    app::DisplayStartup displayStartup("lecture-cles");
    app::disableHighDpiScaling();
    QApplication application(argc, argv);
    displayStartup.connected();
    app::loadQtFrench();
    drill::SystemClock clock;
    app::TForm1 form(app::realServices(clock));
    form.move(app::centredPosition(form.screen()->geometry().size(), form.size()));
    form.show();
    return QApplication::exec();
}
