// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyanswers.h"

#include "form1.h"

#include "keyanswer.h"

namespace app {

void KeyAnswers::keyPressed(int noteNumber) {
    const auto name = midi::answerOfKey(noteNumber);
    if (!name) {
        return;
    }
    // The ticket is taken on the calling thread while the gate is open. The queued call runs on
    // this object's thread and presses the button only if redeem still accepts that ticket.
    const auto ticket = form_.keyGate().admit();
    if (!ticket) {
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this, ticket = *ticket, name = *name] {
            if (form_.keyGate().redeem(ticket)) {
                form_.keyAnswer(name);
            }
        },
        Qt::QueuedConnection);
}

} // namespace app
