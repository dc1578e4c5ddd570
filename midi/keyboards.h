// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

namespace midi {

// Listens to every MIDI input port of the ALSA sequencer and of a running JACK server, on
// threads of its own: ports that appear are taken and ports that go away are let go within a
// second, silently. Without a sequencer or a server it waits for one, silently too, and never
// starts a JACK server.
class Keyboards {
  public:
    // Called on a MIDI thread with the note number of every key pressed.
    using KeyPressed = std::function<void(int noteNumber)>;

    explicit Keyboards(KeyPressed keyPressed);
    // No key is told once this returns; a MIDI system that hangs does not hold it up.
    ~Keyboards();
    Keyboards(const Keyboards&) = delete;
    Keyboards& operator=(const Keyboards&) = delete;

    struct Listener;

  private:
    std::shared_ptr<Listener> listener_;
};

} // namespace midi
