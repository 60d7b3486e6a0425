// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The records that carry a device-independent bitmap: STRETCHDIB,
// DIBSTRETCHBLT and DIBBITBLT, decoded by the bitmap decoder.

#include "picture/wmf_functions.h"
#include "picture/wmf_record_decoder.h"

#include <algorithm>
#include <cstdint>

namespace nubario::platform::wmf {
namespace {

// Where each record's fields lie, in parameter words, and where its bitmap
// starts; a record that ends before its bitmap has none.
struct BlitLayout {
    std::uint32_t sourceHeight;
    std::uint32_t sourceWidth;
    std::uint32_t sourceY;
    std::uint32_t sourceX;
    std::uint32_t destHeight; // equal to the source's for DIBBITBLT
    std::uint32_t destWidth;
    std::uint32_t destY;
    std::uint32_t destX;
    std::uint32_t bitmap;
};

constexpr BlitLayout kStretchDib{.sourceHeight = 3,
                                 .sourceWidth = 4,
                                 .sourceY = 5,
                                 .sourceX = 6,
                                 .destHeight = 7,
                                 .destWidth = 8,
                                 .destY = 9,
                                 .destX = 10,
                                 .bitmap = 11};
constexpr BlitLayout kDibStretchBlt{.sourceHeight = 2,
                                    .sourceWidth = 3,
                                    .sourceY = 4,
                                    .sourceX = 5,
                                    .destHeight = 6,
                                    .destWidth = 7,
                                    .destY = 8,
                                    .destX = 9,
                                    .bitmap = 10};
constexpr BlitLayout kDibBitBlt{.sourceHeight = 4,
                                .sourceWidth = 5,
                                .sourceY = 2,
                                .sourceX = 3,
                                .destHeight = 4,
                                .destWidth = 5,
                                .destY = 6,
                                .destX = 7,
                                .bitmap = 8};

// DIB_PAL_COLORS: the colour table holds indices into a palette we do
// not keep.
constexpr std::uint16_t kPaletteColors = 1;

constexpr std::uint64_t kSmallestDibHeader = 12;

BlitOp blitOpFor(std::uint32_t rop)
{
    switch (rop >> 16 & 0xFF) {
    case 0x88:
        return BlitOp::SrcAnd;
    case 0xEE:
        return BlitOp::SrcPaint;
    case 0x66:
        return BlitOp::SrcInvert;
    default:
        return BlitOp::SrcCopy;
    }
}

std::int16_t clampedSum(std::int16_t from, std::int16_t by)
{
    return static_cast<std::int16_t>(
        std::clamp(std::int32_t{from} + by, std::int32_t{INT16_MIN}, std::int32_t{INT16_MAX}));
}

} // namespace

Status RecordDecoder::decodeBitmapBlit()
{
    const BlitLayout &at = record_.function == fn::StretchDib      ? kStretchDib
                           : record_.function == fn::DibStretchBlt ? kDibStretchBlt
                                                                   : kDibBitBlt;
    if (!fits(kHeaderWords + at.bitmap)) {
        return tooShort();
    }
    const std::uint32_t rop = std::uint32_t{uparam(0)} | std::uint32_t{uparam(1)} << 16;
    const std::uint64_t dibAt = record_.offset + 2ull * (kHeaderWords + at.bitmap);
    const std::uint64_t recordEnd = record_.offset + 2ull * record_.words;
    // The variants without a bitmap end there, give or take a reserved
    // word: too short for any bitmap header.
    if (dibAt + kSmallestDibHeader > recordEnd) {
        return kOk;
    }
    if (record_.function == fn::StretchDib && uparam(2) == kPaletteColors) {
        return kOk;
    }
    const auto dib = bytes_.span(dibAt, recordEnd - dibAt);
    Result<DecodedBitmap> decoded = decodeDib(dib);
    if (!decoded) {
        const PictureError &error = decoded.error();
        return PictureError{"mapa de bits incrustado: " + error.reason,
                            error.offset ? std::optional(dibAt + *error.offset) : std::nullopt};
    }
    const Point dest{param(at.destX), param(at.destY)};
    DrawBitmap draw;
    draw.dest = Rect{dest.x, dest.y, clampedSum(dest.x, param(at.destWidth)),
                     clampedSum(dest.y, param(at.destHeight))};
    draw.bitmap = std::make_shared<const DecodedBitmap>(std::move(decoded).value());
    std::int32_t sourceY = param(at.sourceY);
    // STRETCHDIB counts its source rows from the bottom of a bottom-up
    // bitmap, as the bitmap stores them; the blits count from the top, as a
    // device does.
    const bool topDown = bytes_.u32(dibAt) >= 40 && bytes_.i32(dibAt + 8) < 0;
    if (record_.function == fn::StretchDib && !topDown) {
        sourceY = draw.bitmap->height - sourceY - param(at.sourceHeight);
    }
    draw.source =
        Rect{param(at.sourceX),
             static_cast<std::int16_t>(std::clamp<std::int32_t>(sourceY, INT16_MIN, INT16_MAX)),
             param(at.sourceWidth), param(at.sourceHeight)};
    draw.op = blitOpFor(rop);
    return push(std::move(draw));
}

} // namespace nubario::platform::wmf
