// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "notelayer.h"

#include <QPainter>
#include <QRegion>

namespace staff {

NoteLayer::NoteLayer(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void NoteLayer::Noire(int offset, int degre, bool grandePortee) {
    QRegion dirty;
    for (const Run& run : noteRuns(offset, degre, grandePortee)) {
        ink_.push_back(run);
        dirty += QRect(run.x, run.y, run.length, 1);
    }
    // Painted and flushed to the screen now: the caller then blocks the thread for the
    // memorisation pause, when nothing else would paint.
    repaint(dirty);
}

void NoteLayer::effacenotes() {
    // Queued, so that notes drawn until the next processing of events go with the rest.
    QMetaObject::invokeMethod(this, &NoteLayer::wipe, Qt::QueuedConnection);
}

void NoteLayer::wipe() {
    ink_.clear();
    // The layer is not opaque: repainting it repaints the pictures beneath.
    repaint();
}

void NoteLayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (const Run& run : ink_) {
        painter.fillRect(run.x, run.y, run.length, 1, Qt::black);
    }
}

} // namespace staff
