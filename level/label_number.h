#pragma once

#include "platform/controls.h"

#include <cstdint>

namespace nubario::level {

// The score and the lives live only as label texts: the decimal form of a
// whole number, with a leading minus sign when negative.
std::int64_t readNumber(const platform::Label &label);
void writeNumber(platform::Label &label, std::int64_t value);

} // namespace nubario::level
