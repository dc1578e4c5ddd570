// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

namespace midi {

// Decides when keys answer. A key is judged at the moment it arrives, on whatever thread hears
// it: while the gate is closed it is dropped there and then, never kept for later. A key
// admitted while the gate was open answers only if the gate has stayed open since, however
// late the window's thread gets to it; one that waits across a close is dropped too.
class KeyGate {
  public:
    using Ticket = std::uint64_t;
    // Keys admitted and not yet redeemed: beyond this, a flood is dropped as it arrives.
    static constexpr int mostWaiting = 64;

    // Window's thread only. Opening an open gate keeps the keys already admitted valid.
    void open();
    void close();
    bool isOpen() const { return openTicket_.load() != 0; }

    // Any thread, as a key arrives: its ticket, or nothing when it must be dropped.
    std::optional<Ticket> admit();
    // Window's thread, once for every ticket admitted: whether its key answers now.
    bool redeem(Ticket ticket);

  private:
    std::atomic<Ticket> openTicket_{0}; // 0 while closed
    Ticket lastTicket_ = 0;             // window's thread only
    std::atomic<int> waiting_{0};
};

} // namespace midi
