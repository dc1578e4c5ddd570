// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace drill {

// Source of the generator's seeds.
class Clock {
  public:
    virtual ~Clock() = default;
    // UTC time of day in milliseconds, 0..86'399'999.
    virtual int millisecondsOfDay() = 0;
};

class SystemClock final : public Clock {
  public:
    int millisecondsOfDay() override;
};

} // namespace drill
