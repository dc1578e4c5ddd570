// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "displaystartup.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace display {

namespace {

// The context's strings are literals of the code that logged, so they outlive the wait.
struct HeldMessage {
    // Copies of a log call's context fields, replayed later in connected().
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

// Shared with the handler, which is a plain function pointer and can reach no object.
const char* program = "";
bool holding = false;
QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> heldMessages;

void failClearly(const QString& qtMessage) {
    // A set DISPLAY means an X display was named but did not answer, and that is what gets
    // reported. Otherwise Qt's own fatal text is shown.
    const QByteArray display = qgetenv("DISPLAY");
    if (!display.isEmpty()) {
        std::fprintf(stderr,
                     "%s ne peut pas ouvrir sa fenêtre : l'écran « %s » ne répond pas (aucun "
                     "serveur X n'y tourne, ou il refuse cet utilisateur).\n",
                     program, display.constData());
    } else {
        std::fprintf(stderr, "%s ne peut pas ouvrir sa fenêtre : %s\n", program,
                     qUtf8Printable(qtMessage));
    }
    // Exits instead of returning, so the fatal message never goes back to Qt.
    std::exit(1);
}

void holdOrFail(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        failClearly(message);
    }
    // Non-fatal messages wait, in order, instead of reaching the previous handler.
    heldMessages.append(
        {type, context.file, context.line, context.function, context.category, message});
}

} // namespace

DisplayStartup::DisplayStartup(const char* programName) {
    program = programName;
#ifdef Q_OS_LINUX
    // When QT_QPA_PLATFORM is set, start-up goes on even with neither display variable set.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr,
                     "%s a besoin d'un écran et aucun n'est indiqué (ni DISPLAY ni "
                     "WAYLAND_DISPLAY) : lancez-le depuis une session de bureau.\n",
                     program);
        std::exit(1);
    }
#endif
    holding = true;
    // The handler it replaces is kept so connected() can put it back.
    previousHandler = qInstallMessageHandler(holdOrFail);
}

void DisplayStartup::connected() {
    // holding makes a second call, such as the destructor's after an explicit call, do nothing.
    if (!holding) {
        return;
    }
    holding = false;
    // The previous handler is back before the replay, so qt_message_output sends the held messages
    // through it in their original order.
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& held : std::as_const(heldMessages)) {
        const QMessageLogContext context(held.file, held.line, held.function, held.category);
        qt_message_output(held.type, context, held.text);
    }
    heldMessages.clear();
}

DisplayStartup::~DisplayStartup() {
    // Held messages are still released even if connected() was never called.
    connected();
}

} // namespace display
