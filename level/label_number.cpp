// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "level/label_number.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace nubario::level {

std::int64_t readNumber(const platform::Label &label)
{
    const std::string text = label.text();
    std::int64_t value = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Only the program writes these texts; anything else is a broken invariant.
    if (ec != std::errc() || ptr != end || text.empty()) {
        throw std::logic_error("label does not hold a whole number: \"" + text + "\"");
    }
    return value;
}

void writeNumber(platform::Label &label, std::int64_t value)
{
    label.setText(std::to_string(value));
}

} // namespace nubario::level
