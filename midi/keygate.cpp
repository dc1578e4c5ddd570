// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keygate.h"

namespace midi {

// Only a closed gate takes a fresh ticket, so opening an open one keeps earlier tickets matching;
// after a close, older tickets never match again.
void KeyGate::open() {
    if (openTicket_.load() == 0) {
        openTicket_.store(++lastTicket_);
    }
}

void KeyGate::close() {
    openTicket_.store(0);
}

std::optional<KeyGate::Ticket> KeyGate::admit() {
    const Ticket ticket = openTicket_.load();
    if (ticket == 0) {
        return std::nullopt;
    }
    // Counts this key first, then takes the count back when 64 already wait.
    if (waiting_.fetch_add(1) >= mostWaiting) {
        waiting_.fetch_sub(1);
        return std::nullopt;
    }
    return ticket;
}

bool KeyGate::redeem(Ticket ticket) {
    waiting_.fetch_sub(1);
    return ticket == openTicket_.load();
}

} // namespace midi
