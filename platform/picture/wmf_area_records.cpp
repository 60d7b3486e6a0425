// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Mapping, clipping, regions, and the records that paint areas rather than
// outlines: PATBLT, ROUNDRECT, SETPIXEL.

#include "platform/picture/wmf_functions.h"
#include "platform/picture/wmf_reader.h"
#include "platform/picture/wmf_record_decoder.h"

#include <algorithm>
#include <cstdint>

namespace nubario::platform::wmf {
namespace {

// Region object: a 22-byte header (bounds at words 7-10), then its scans.
constexpr std::uint32_t kRegionHeaderWords = 11;
constexpr std::uint32_t kScanCountWord = 5;

// The pattern operations by their ternary code, the rest drawn as a copy.
PatternOp patternOpFor(std::uint32_t rop)
{
    // The ternary code sits in bits 16 to 23. PATINVERT is 0x005A0049 and gives 0x5A; PATCOPY is
    // 0x00F00021 and gives 0xF0, which reaches the default.
    switch (rop >> 16 & 0xFF) {
    case 0x5A:
        return PatternOp::PatInvert;
    case 0x55:
        return PatternOp::DstInvert;
    case 0x00:
        return PatternOp::Black;
    case 0xFF:
        return PatternOp::White;
    case 0xAA:
        return PatternOp::Nop;
    default:
        return PatternOp::PatCopy;
    }
}

} // namespace

// Each branch calls `need` before reading parameters, because `param` and `yxAt` do not check the
// record's length themselves.
void RecordDecoder::decodeMapping()
{
    if (record_.function == fn::ScaleWindowExt || record_.function == fn::ScaleViewportExt) {
        need(kHeaderWords + 4);
        // The four words are stored in reverse: y denominator, y numerator, x denominator, x
        // numerator.
        const Scale scale{.xNum = param(3), .xDen = param(2), .yNum = param(1), .yDen = param(0)};
        // A zero denominator could not be divided by, and a zero numerator would shrink an extent
        // to nothing, which the extent records also refuse.
        if (scale.xDen == 0 || scale.yDen == 0 || scale.xNum == 0 || scale.yNum == 0) {
            fail("escala nula");
        }
        if (record_.function == fn::ScaleWindowExt) {
            commands_.push_back(ScaleWindowExt{scale});
        } else {
            commands_.push_back(ScaleViewportExt{scale});
        }
        return;
    }
    need(kHeaderWords + 2);
    const Point value = yxAt(0);
    switch (record_.function) {
    case fn::SetViewportOrg:
        commands_.push_back(SetViewportOrg{value});
        break;
    case fn::SetViewportExt:
        if (value.x == 0 || value.y == 0) {
            fail("extensión de vista nula");
        }
        commands_.push_back(SetViewportExt{value});
        break;
    case fn::OffsetWindowOrg:
        commands_.push_back(OffsetWindowOrg{value});
        break;
    default:
        commands_.push_back(OffsetViewportOrg{value});
        break;
    }
}

void RecordDecoder::decodeClip()
{
    switch (record_.function) {
    case fn::IntersectClipRect:
        need(kHeaderWords + 4);
        commands_.push_back(IntersectClipRect{rectAt(0)});
        break;
    case fn::ExcludeClipRect:
        need(kHeaderWords + 4);
        commands_.push_back(ExcludeClipRect{rectAt(0)});
        break;
    case fn::OffsetClipRgn:
        need(kHeaderWords + 2);
        commands_.push_back(OffsetClipRegion{yxAt(0)});
        break;
    default: {
        need(kHeaderWords + 1);
        // `objectAt` fails on a bad index or a free slot. An object of another kind is accepted
        // here and passed on as an empty optional, whereas `regionAt` would fail.
        const TableObject object = objectAt(0);
        const auto *region = std::get_if<Region>(&object);
        commands_.push_back(SelectClipRegion{region ? std::optional(*region) : std::nullopt});
        break;
    }
    }
}

// Walks the scans with `next` as the parameter index of the current one. A scan takes a count, a
// top, a bottom, `count` x values and one closing word, so its length is 4 + count words. A region
// with no scans is stored without rectangles.
void RecordDecoder::decodeCreateRegion()
{
    need(kHeaderWords + kRegionHeaderWords);
    const std::uint16_t scans = uparam(kScanCountWord);
    Region region;
    std::uint32_t next = kRegionHeaderWords;
    for (std::uint32_t scan = 0; scan < scans; ++scan) {
        // Makes sure the count itself lies inside the record before it is read; the sum is done in
        // 64 bits so it cannot wrap.
        if (kHeaderWords + std::uint64_t{next} + 3 > record_.words) {
            fail("región más allá de su registro");
        }
        const std::uint16_t count = uparam(next);
        // The x values come in left and right pairs, so an odd count is malformed. The second test
        // covers the whole scan, including its closing word.
        if (count % 2 != 0 || kHeaderWords + std::uint64_t{next} + 4 + count > record_.words) {
            fail("región más allá de su registro");
        }
        const std::int16_t top = param(next + 1);
        const std::int16_t bottom = param(next + 2);
        for (std::uint32_t i = 0; i < count; i += 2) {
            // With `next` at 11 and a count of 4, the pairs are at parameters 14, 15 and 16, 17.
            // They share one top and bottom, and the next scan starts at 19.
            region.rects.push_back(Rect{param(next + 3 + i), top, param(next + 4 + i), bottom});
        }
        next += 4u + count;
    }
    createObject(region);
}

void RecordDecoder::decodeRegionPaint()
{
    switch (record_.function) {
    case fn::FillRegion:
        need(kHeaderWords + 2);
        commands_.push_back(FillRegion{regionAt(0), brushAt(1)});
        break;
    case fn::FrameRegion:
        need(kHeaderWords + 4);
        // The last two words are passed on in the reverse of their stored order.
        commands_.push_back(FrameRegion{regionAt(0), brushAt(1), param(3), param(2)});
        break;
    case fn::InvertRegion:
        need(kHeaderWords + 1);
        commands_.push_back(InvertRegion{regionAt(0)});
        break;
    default:
        need(kHeaderWords + 1);
        commands_.push_back(PaintRegion{regionAt(0)});
        break;
    }
}

void RecordDecoder::decodeAreaPaint()
{
    switch (record_.function) {
    case fn::PatBlt: {
        need(kHeaderWords + 6);
        // The operation is 32 bits wide with its low word first; `patternOpFor` looks at the high
        // word alone.
        const std::uint32_t rop = std::uint32_t{uparam(0)} | std::uint32_t{uparam(1)} << 16;
        const std::int16_t height = param(2);
        const std::int16_t width = param(3);
        const Point at = yxAt(4);
        // Turns an origin and a size into the far edge. The sum is made in 32 bits and clamped:
        // 30000 + 10000 gives 32767, where a plain 16-bit cast would wrap to a negative edge. A
        // negative size puts the far edge before the origin.
        const auto far = [](std::int16_t from, std::int16_t by) {
            return static_cast<std::int16_t>(std::clamp(
                std::int32_t{from} + by, std::int32_t{INT16_MIN}, std::int32_t{INT16_MAX}));
        };
        commands_.push_back(
            PatBlt{Rect{at.x, at.y, far(at.x, width), far(at.y, height)}, patternOpFor(rop)});
        break;
    }
    case fn::RoundRect:
        need(kHeaderWords + 6);
        // Two words come ahead of the rectangle, so it starts at parameter 2; those two are handed
        // over in reverse order.
        commands_.push_back(RoundRectShape{rectAt(2), param(1), param(0)});
        break;
    default:
        need(kHeaderWords + 4);
        // The color fills parameters 0 and 1, which moves the point to 2 and 3.
        commands_.push_back(SetPixel{yxAt(2), colorAt(0)});
        break;
    }
}

} // namespace nubario::platform::wmf
