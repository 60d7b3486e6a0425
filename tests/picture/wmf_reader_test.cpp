// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Valid files the strict reader must still accept, whatever lies around
// their records.

#include "wmf_builder.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace nubario::testing {
namespace {

TEST(WmfReader, AnythingAfterTheEndRecordIsIgnored)
{
    WmfBuilder wmf = unitFrame();
    wmf.brush(kSolid, kRed).select(0).rectangle(0, 0, 100, 100);
    const Bytes bytes = wmf.bytes() + fromHex("00000000ffff") + bytesOf("garbage");
    EXPECT_EQ(readError(bytes), "");
}

TEST(WmfReader, HeaderSizeAndLargestRecordFieldsAreNotTrusted)
{
    WmfBuilder wmf = unitFrame(); // the builder writes 0 as the largest record
    Bytes bytes = wmf.brush(kSolid, kRed).select(0).rectangle(0, 0, 100, 100).bytes();
    bytes[28] = std::byte{0xFF}; // file size in words: far too large
    bytes[29] = std::byte{0xFF};
    EXPECT_EQ(readError(bytes), "");
}

} // namespace
} // namespace nubario::testing
