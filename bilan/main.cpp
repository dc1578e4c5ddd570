#include "bilanwindow.h"
#include "commandline.h"
#include "displaystartup.h"
#include "exportcommand.h"
#include "qtfrench.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const bilan::CommandLine line = bilan::parseCommandLine(arguments);
    if (!line.error.isEmpty()) {
        std::fprintf(stderr, "lecture-cles-bilan : %s\n%s", qUtf8Printable(line.error),
                     qUtf8Printable(bilan::usage()));
        return 2;
    }
    if (line.help) {
        std::fputs(qUtf8Printable(bilan::usage()), stdout);
        return 0;
    }
    // The charts of a PDF are drawn without any screen.
    if (line.exports() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
#ifdef Q_OS_LINUX
    if (!line.exports() && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("lecture-cles-bilan : aucun écran (ni DISPLAY ni WAYLAND_DISPLAY) pour "
                   "la fenêtre ; sans écran, --csv et --pdf écrivent le bilan dans un fichier.\n",
                   stderr);
        return 1;
    }
#endif
    app::DisplayStartup displayStartup("lecture-cles-bilan");
    QApplication application(argc, argv);
    displayStartup.connected();
    // Settings in ~/.config/lecture-cles/lecture-cles-bilan.conf.
    QApplication::setOrganizationName(QStringLiteral("lecture-cles"));
    QApplication::setApplicationName(QStringLiteral("lecture-cles-bilan"));
    QApplication::setApplicationDisplayName(QString::fromUtf8("Bilan des résultats"));
    if (line.exports()) {
        return bilan::runExports(line);
    }
    app::loadQtFrench();
    bilan::BilanWindow window;
    if (line.files.isEmpty()) {
        window.openDefault();
    } else {
        window.open(line.files);
    }
    window.show();
    return QApplication::exec();
}
