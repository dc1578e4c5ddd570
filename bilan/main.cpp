// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bilanwindow.h"
#include "commandline.h"
#include "displaystartup.h"
#include "exportcommand.h"
#include "nativepath.h"
#include "qtfrench.h"
#include "qtnoise.h"

#include <QApplication>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>

namespace {

void nameApplication() {
    // Settings in ~/.config/lecture-cles/lecture-cles-bilan.conf.
    QCoreApplication::setOrganizationName(QStringLiteral("lecture-cles"));
    QCoreApplication::setApplicationName(QStringLiteral("lecture-cles-bilan"));
}

} // namespace

int main(int argc, char* argv[]) {
    // The names' own bytes, even those that are not UTF-8.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << bilan::pathFromNative(argv[i]);
    }
    // A file size limit then makes a write fail, and the export says so, instead of a kill.
    std::signal(SIGXFSZ, SIG_IGN);
    const bilan::CommandLine line = bilan::parseCommandLine(arguments);
    if (!line.error.isEmpty()) {
        std::fprintf(stderr, "lecture-cles-bilan : %s\n%s",
                     bilan::nativePath(line.error).constData(), qUtf8Printable(bilan::usage()));
        return 2;
    }
    if (line.help) {
        std::fputs(qUtf8Printable(bilan::usage()), stdout);
        return 0;
    }
    if (line.exporting()) {
        // Qt's remarks on the missing session would come before the export's own sentence.
        bilan::dropQtNoise();
        if (!line.drawsCharts()) {
            // A CSV or a workbook from a script: no display, no graphical application at all.
            QCoreApplication application(argc, argv);
            nameApplication();
            return bilan::runExports(line);
        }
        // The charts of a PDF are drawn without any screen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }
#ifdef Q_OS_LINUX
    if (!line.exporting() && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs(
            "lecture-cles-bilan : aucun écran (ni DISPLAY ni WAYLAND_DISPLAY) pour "
            "la fenêtre ; sans écran, --csv, --pdf et --xlsx écrivent le bilan dans un fichier.\n",
            stderr);
        return 1;
    }
#endif
    display::DisplayStartup displayStartup("lecture-cles-bilan");
    QApplication application(argc, argv);
    displayStartup.connected();
    QGuiApplication::setApplicationDisplayName(QString::fromUtf8("Bilan des résultats"));
    nameApplication();
    if (line.exporting()) {
        return bilan::runExports(line);
    }
    display::loadQtFrench();
    bilan::BilanWindow window;
    if (line.files.isEmpty()) {
        window.openAtLaunch();
    } else {
        window.open(line.files);
    }
    if (line.periodGiven()) {
        window.choosePeriod(line.period, line.from, line.to);
    }
    window.show();
    return QApplication::exec();
}
