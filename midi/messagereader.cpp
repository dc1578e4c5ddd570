// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "messagereader.h"

namespace midi {

namespace {
constexpr std::uint8_t noteOn = 0x90;
constexpr std::uint8_t firstSystemStatus = 0xf0;
constexpr std::uint8_t firstRealTime = 0xf8;

// Data bytes a channel message takes after its status.
int dataLength(std::uint8_t status) {
    const std::uint8_t kind = status & 0xf0;
    return kind == 0xc0 || kind == 0xd0 ? 1 : 2;
}
} // namespace

std::optional<int> MessageReader::read(std::uint8_t byte) {
    if (byte >= firstRealTime) {
        return std::nullopt; // clock, start, stop…: may come anywhere and change nothing
    }
    if (byte >= firstSystemStatus) {
        // System exclusive and system common messages end the running status; their data
        // bytes belong to no channel message.
        status_ = 0;
        return std::nullopt;
    }
    if (byte & 0x80) {
        status_ = byte;
        dataWanted_ = dataLength(byte);
        dataSeen_ = 0;
        return std::nullopt;
    }
    if (status_ == 0) {
        return std::nullopt;
    }
    if (++dataSeen_ == 1) {
        firstData_ = byte;
    }
    if (dataSeen_ < dataWanted_) {
        return std::nullopt;
    }
    dataSeen_ = 0; // the next data bytes repeat the same status
    if ((status_ & 0xf0) == noteOn && byte != 0) {
        return firstData_;
    }
    return std::nullopt;
}

} // namespace midi
