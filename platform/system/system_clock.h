#pragma once

#include "platform/services.h"

namespace nubario::platform {

class SystemClock final : public Clock {
public:
    std::uint64_t timeOfDay() const override;
    double steadySeconds() const override;
};

} // namespace nubario::platform
