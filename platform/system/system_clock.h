// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/services.h"

namespace nubario::platform {

class SystemClock final : public Clock {
public:
    std::uint64_t timeOfDay() const override;
    double steadySeconds() const override;
};

} // namespace nubario::platform
