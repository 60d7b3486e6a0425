// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The one failure the picture code reports: what the player reads, and a
// result that holds exactly one of a value and a reason.

#include "picture/picture_result.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace nubario::testing {
namespace {

using picture::PictureError;
using picture::Result;

// Checks the text of a picture error and the two states of a result. The message cases are rows of
// a table that one parameterised test runs through, while the result tests stand alone.
struct MessageCase {
    const char *name;
    PictureError error;
    const char *message;
    // GoogleTest finds this by argument lookup and prints the row's name instead of its raw bytes.
    friend void PrintTo(const MessageCase &row, std::ostream *os) { *os << row.name; }
};

// Position 0 must still be printed, unlike a missing one, and 5000000000 does not fit in 32 bits,
// so a narrowed offset would show.
const MessageCase kMessages[] = {
    {"WithoutPosition", {"paleta inválida", {}}, "paleta inválida"},
    {"AtTheFirstByte", {"registro incompleto", 0}, "registro incompleto en el byte 0"},
    {"PastFourGigabytes",
     {"datos RLE incompletos", 5'000'000'000ull},
     "datos RLE incompletos en el byte 5000000000"},
};

class PictureErrorMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(PictureErrorMessageTest, IsTheReasonThenThePosition)
{
    EXPECT_EQ(GetParam().error.message(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureErrorMessageTest, ::testing::ValuesIn(kMessages), ByName{});

TEST(PictureResult, HoldsTheValueOrTheError)
{
    const Result<int> value = 7;
    ASSERT_TRUE(value.ok());
    EXPECT_EQ(value.value(), 7);

    const Result<int> refused = PictureError{"dimensiones inválidas", 18};
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), (PictureError{"dimensiones inválidas", 18}));
    // Asking a refused result for its value throws; the cast to void discards the unused return
    // value.
    EXPECT_THROW((void)refused.value(), std::bad_variant_access);
}

// The virtual destructor makes the type polymorphic, which the dynamic_cast below needs.
struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};

TEST(PictureResult, TakesADerivedPointerAsItsValue)
{
    const Result<std::shared_ptr<const Base>> result = std::make_shared<Derived>();
    ASSERT_TRUE(result.ok());
    EXPECT_NE(dynamic_cast<const Derived *>(result.value().get()), nullptr);
}

} // namespace
} // namespace nubario::testing
