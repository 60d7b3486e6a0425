// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The blits: STRETCHDIB, DIBSTRETCHBLT and DIBBITBLT with a device-
// independent bitmap, decoded by the bitmap decoder; BITBLT and STRETCHBLT
// with an old-style device bitmap; the forms of each without a bitmap,
// which only combine the brush with what lies below; SETSTRETCHBLTMODE.

#include "picture/wmf_bitmap16.h"
#include "picture/wmf_functions.h"
#include "picture/wmf_record_decoder.h"

#include <algorithm>
#include <cstdint>

namespace nubario::picture::wmf {
namespace {

// Where each record's fields lie, in parameter words, and where its bitmap
// starts, in the form with a bitmap; the form without one has a reserved
// word after the raster operation, every later field one word further.
struct BlitLayout {
    std::uint32_t sourceHeight;
    std::uint32_t sourceWidth;
    std::uint32_t sourceY;
    std::uint32_t sourceX;
    std::uint32_t destHeight; // equal to the source's for the plain blits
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
constexpr BlitLayout kStretchBlt{.sourceHeight = 2,
                                 .sourceWidth = 3,
                                 .sourceY = 4,
                                 .sourceX = 5,
                                 .destHeight = 6,
                                 .destWidth = 7,
                                 .destY = 8,
                                 .destX = 9,
                                 .bitmap = 10};
constexpr BlitLayout kBitBlt{.sourceHeight = 4,
                             .sourceWidth = 5,
                             .sourceY = 2,
                             .sourceX = 3,
                             .destHeight = 4,
                             .destWidth = 5,
                             .destY = 6,
                             .destX = 7,
                             .bitmap = 8};

constexpr BlitLayout shifted(BlitLayout at)
{
    return BlitLayout{.sourceHeight = at.sourceHeight + 1,
                      .sourceWidth = at.sourceWidth + 1,
                      .sourceY = at.sourceY + 1,
                      .sourceX = at.sourceX + 1,
                      .destHeight = at.destHeight + 1,
                      .destWidth = at.destWidth + 1,
                      .destY = at.destY + 1,
                      .destX = at.destX + 1,
                      .bitmap = at.bitmap + 1};
}

constexpr std::uint64_t kSmallestDibHeader = 12;

std::int16_t clampedSum(std::int16_t from, std::int16_t by)
{
    return static_cast<std::int16_t>(
        std::clamp(std::int32_t{from} + by, std::int32_t{INT16_MIN}, std::int32_t{INT16_MAX}));
}

std::int16_t clamped(std::int32_t value)
{
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, INT16_MIN, INT16_MAX));
}

} // namespace

Result<bmp::DecodedBitmap> RecordDecoder::dibAt(std::uint64_t at, bool paletteIndices) const
{
    const std::uint64_t recordEnd = record_.offset + 2ull * record_.words;
    const auto dib = bytes_.span(at, recordEnd - at);
    const auto refused = [at](const PictureError &error, std::optional<std::uint64_t> offset) {
        return PictureError{"mapa de bits incrustado: " + error.reason,
                            offset ? std::optional(at + *offset) : std::nullopt};
    };
    if (!paletteIndices) {
        Result<bmp::DecodedBitmap> decoded = bmp::decodeDib(dib);
        if (!decoded) {
            return refused(decoded.error(), decoded.error().offset);
        }
        return decoded;
    }
    const Result<std::vector<std::byte>> colored = withPaletteColors(dib, read_.palette);
    if (!colored) {
        return refused(colored.error(), colored.error().offset);
    }
    Result<bmp::DecodedBitmap> decoded = bmp::decodeDib(colored.value());
    if (!decoded) {
        const std::optional<std::uint64_t> offset = decoded.error().offset;
        return refused(decoded.error(),
                       offset ? std::optional(originalOffset(dib, *offset)) : std::nullopt);
    }
    return decoded;
}

Status RecordDecoder::decodeStretchMode()
{
    const std::uint16_t mode = uparam(0);
    if (mode < 1 || mode > 4) {
        return fail("modo de estiramiento desconocido");
    }
    return push(SetStretchMode{static_cast<StretchMode>(mode - 1)});
}

Status RecordDecoder::decodeBitmapBlit()
{
    const std::uint16_t function = record_.function;
    const bool device = function == fn::BitBlt || function == fn::StretchBlt;
    const BlitLayout &withBitmap = function == fn::StretchDib ? kStretchDib
                                   : function == fn::DibStretchBlt || function == fn::StretchBlt
                                       ? kStretchBlt
                                       : kBitBlt;
    const auto rop = static_cast<std::uint8_t>(uparam(1) & 0xFF);
    const std::uint64_t recordEnd = record_.offset + 2ull * record_.words;
    const std::uint64_t bitmapAt = record_.offset + 2ull * (kHeaderWords + withBitmap.bitmap);
    const std::uint64_t smallest = device ? kBitmap16FieldBytes : kSmallestDibHeader;
    // The form without a bitmap is too short for any bitmap's header.
    const bool hasBitmap = bitmapAt + smallest <= recordEnd;
    if (!hasBitmap && function == fn::StretchDib) {
        // It has no such form: nothing to draw.
        return kOk;
    }
    const BlitLayout at = hasBitmap ? withBitmap : shifted(withBitmap);
    if (!fits(kHeaderWords + at.bitmap)) {
        return tooShort();
    }
    DrawBitmap draw;
    draw.rop = rop;
    const Point dest{param(at.destX), param(at.destY)};
    draw.dest = Rect{dest.x, dest.y, clampedSum(dest.x, param(at.destWidth)),
                     clampedSum(dest.y, param(at.destHeight))};
    if (!hasBitmap) {
        // Without a source there is nothing for one to bring.
        if (rop3::usesSource(rop)) {
            return kOk;
        }
        return push(std::move(draw));
    }
    if (device) {
        Result<DeviceBitmap> decoded = decodeBitmap16(
            bytes_, bitmapAt, bitmapAt + kBitmap16FieldBytes, recordEnd, read_.palette);
        if (!decoded) {
            const PictureError &error = decoded.error();
            return PictureError{"mapa de bits incrustado: " + error.reason, error.offset};
        }
        draw.monochrome = decoded->monochrome;
        draw.bitmap = std::make_shared<const bmp::DecodedBitmap>(std::move(decoded).value().bitmap);
    } else {
        const std::uint16_t usage = function == fn::StretchDib ? uparam(2) : colorUsage::Rgb;
        if (usage != colorUsage::Rgb && usage != colorUsage::Palette) {
            return fail("uso de colores desconocido");
        }
        Result<bmp::DecodedBitmap> decoded = dibAt(bitmapAt, usage == colorUsage::Palette);
        if (!decoded) {
            return decoded.error();
        }
        draw.bitmap = std::make_shared<const bmp::DecodedBitmap>(std::move(decoded).value());
    }
    std::int32_t sourceY = param(at.sourceY);
    // STRETCHDIB counts its source rows from the bottom of a bottom-up
    // bitmap, as the bitmap stores them; the blits count from the top, as a
    // device does.
    const bool topDown = bytes_.u32(bitmapAt) >= 40 && bytes_.i32(bitmapAt + 8) < 0;
    if (function == fn::StretchDib && !topDown) {
        sourceY = draw.bitmap->height - sourceY - param(at.sourceHeight);
    }
    draw.source =
        Rect{param(at.sourceX), clamped(sourceY), param(at.sourceWidth), param(at.sourceHeight)};
    return push(std::move(draw));
}

} // namespace nubario::picture::wmf
