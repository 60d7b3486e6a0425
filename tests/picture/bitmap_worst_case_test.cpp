// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The costliest valid bitmaps: the budget refuses what is past it and
// decodes what is at it to the size its header gives. Their cost is in
// bench/picture_bench (BM_DecodeWorstBitmap).

#include "worst_case_bitmaps.h"

#include "picture/bitmap_decoder.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <string>

namespace nubario::testing {
namespace {

class WorstCaseBitmapTest : public ::testing::TestWithParam<WorstCase> {};

TEST_P(WorstCaseBitmapTest, DecodesWithinTheBudgetOrIsRefused)
{
    const auto decoded = picture::bmp::decodeBitmapFile(GetParam().bytes);
    if (GetParam().width == 0) {
        ASSERT_FALSE(decoded.ok());
        EXPECT_EQ(decoded.error().reason.rfind("mapa de bits demasiado grande", 0), 0u)
            << decoded.error().message();
        return;
    }
    ASSERT_TRUE(decoded.ok()) << decoded.error().message();
    EXPECT_EQ(decoded->width, GetParam().width);
    EXPECT_EQ(decoded->height, GetParam().height);
    EXPECT_LE(decoded->pixels.size(), std::size_t(picture::bmp::BitmapLimits::maxPixels));
}

INSTANTIATE_TEST_SUITE_P(Table, WorstCaseBitmapTest, ::testing::ValuesIn(worstCaseBitmaps()),
                         ByName{});

} // namespace
} // namespace nubario::testing
