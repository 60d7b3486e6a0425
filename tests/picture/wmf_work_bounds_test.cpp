// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Crafted worst cases: each is read, or refused with its reason where the
// work budget runs out (how each is drawn: tests/qt_picture; what each
// costs: bench/wmf_bench).

#include "tests/support/case_names.h"
#include "wmf_builder.h"
#include "wmf_worst_cases.h"

#include <gtest/gtest.h>

#include <string>

namespace nubario::testing {
namespace {

class WorstCaseTest : public ::testing::TestWithParam<WmfWorstCase> {};

TEST_P(WorstCaseTest, IsReadOrRefusedWithItsReason)
{
    const std::string expected =
        GetParam().refusal
            ? std::string("dibujo demasiado costoso en el byte ") + GetParam().refusal
            : std::string();
    EXPECT_EQ(readError(GetParam().build()), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, WorstCaseTest, ::testing::ValuesIn(worstCases()), ByName{});
INSTANTIATE_TEST_SUITE_P(Text, WorstCaseTest, ::testing::ValuesIn(textWorstCases()), ByName{});

} // namespace
} // namespace nubario::testing
