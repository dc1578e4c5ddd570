// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

namespace midi {

// Reads one port's MIDI bytes as they come and tells the keys pressed. A note-on of velocity 0
// is a key let go; running status, real-time bytes in the middle of a message, system
// exclusive data and stray data bytes are all taken as the MIDI standard says.
class MessageReader {
  public:
    // The note number when this byte completes a key press.
    std::optional<int> read(std::uint8_t byte);

  private:
    std::uint8_t status_ = 0; // the running status; 0 when data bytes have none to belong to
    int dataWanted_ = 0;
    int dataSeen_ = 0;
    std::uint8_t firstData_ = 0;
};

} // namespace midi
