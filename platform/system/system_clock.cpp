// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/system/system_clock.h"

#include <chrono>

namespace nubario::platform {

std::uint64_t SystemClock::timeOfDay() const
{
    // Microseconds, so that two seeds taken within one second still differ.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

double SystemClock::steadySeconds() const
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

} // namespace nubario::platform
