// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace app {

class TForm1;

// Keys of MIDI keyboards as answers: a white key that arrives while the window's key gate is
// open presses the note button of its name, once the window's thread gets to it and if the
// gate has not closed meanwhile. Anything else is dropped as it arrives.
class KeyAnswers : public QObject {
  public:
    explicit KeyAnswers(TForm1& form) : form_(form) {}

    // Any thread.
    void keyPressed(int noteNumber);

  private:
    TForm1& form_;
};

} // namespace app
