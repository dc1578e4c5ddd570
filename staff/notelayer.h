// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "noteshape.h"

#include <QWidget>

#include <vector>

namespace staff {

// Transparent layer over the whole staff area, at the staff picture's top-left corner. It paints
// only the notes; mouse events pass through to the pictures below.
class NoteLayer : public QWidget {
  public:
    explicit NoteLayer(QWidget* parent);
    // One note head with its ledger lines, centred on layer column `offset` and on the row of
    // `degre`. On screen when it returns, since the caller may then block the thread.
    void Noire(int offset, int degre, bool grandePortee);
    // Takes effect at the next processing of pending events, wiping also the notes drawn
    // until then; afterwards the staff area shows the bare artwork.
    void effacenotes();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void wipe();
    std::vector<Run> ink_;
};

} // namespace staff
