// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <string>

namespace nubario::testing {

// Names each case of a parameterised test after its row's `name`, as gtest
// prints it: INSTANTIATE_TEST_SUITE_P(Table, Test, ValuesIn(kRows), ByName{}).
struct ByName {
    template <typename Info> std::string operator()(const Info &info) const
    {
        return std::string(info.param.name);
    }
};

} // namespace nubario::testing
