// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Mapping, clipping, regions, and the records that paint areas rather than
// outlines: PATBLT, ROUNDRECT, SETPIXEL, FLOODFILL, EXTFLOODFILL.

#include "picture/wmf_functions.h"
#include "picture/wmf_record_decoder.h"

#include <algorithm>
#include <cstdint>

namespace nubario::picture::wmf {
namespace {

// Region object: a 22-byte header (bounds at words 7-10), then its scans.
constexpr std::uint32_t kRegionHeaderWords = 11;
// Like every index handed to param and uparam, this counts parameter words, so 0 is the first word
// after the record's own header.
constexpr std::uint32_t kScanCountWord = 5;
// A region some writers store bare: the rectangle it covers, as left, top,
// right, bottom, without the header and scans.
constexpr std::uint32_t kBareRegionWords = 4;

// Adds in 32 bits and then clamps, so a far edge past the 16-bit range stays at the limit: 30000 +
// 10000 gives 32767, where a plain cast would wrap to -25536.
std::int16_t clampedSum(std::int16_t from, std::int16_t by)
{
    return static_cast<std::int16_t>(
        std::clamp(std::int32_t{from} + by, std::int32_t{INT16_MIN}, std::int32_t{INT16_MAX}));
}

} // namespace

// Handles both scale records first, since they carry four words, then the records made of a single
// y, x pair. The default case takes whatever is left as OffsetViewportOrg, so a new function sent
// here needs a case of its own.
Status RecordDecoder::decodeMapping()
{
    if (record_.function == fn::ScaleWindowExt || record_.function == fn::ScaleViewportExt) {
        const Scale scale{.xNum = param(3), .xDen = param(2), .yNum = param(1), .yDen = param(0)};
        // A zero denominator would divide by zero when the scale is applied, and a zero numerator
        // would flatten the extent to nothing, so all four are refused before the command is
        // pushed.
        if (scale.xDen == 0 || scale.yDen == 0 || scale.xNum == 0 || scale.yNum == 0) {
            return fail("escala nula");
        }
        if (record_.function == fn::ScaleWindowExt) {
            return push(ScaleWindowExt{scale});
        }
        return push(ScaleViewportExt{scale});
    }
    const Point value = yxAt(0);
    switch (record_.function) {
    case fn::SetViewportOrg:
        return push(SetViewportOrg{value});
    case fn::SetViewportExt:
        // One zero axis is enough to refuse, as everything drawn would collapse onto a line.
        // Negative extents pass, since they mirror the axis.
        if (value.x == 0 || value.y == 0) {
            return fail("extensión de vista nula");
        }
        return push(SetViewportExt{value});
    case fn::OffsetWindowOrg:
        return push(OffsetWindowOrg{value});
    default:
        return push(OffsetViewportOrg{value});
    }
}

// The two rectangle records and the offset are pushed as they stand. The default case selects a
// clip region, where word 0 is a slot of the object table and not a coordinate.
Status RecordDecoder::decodeClip()
{
    switch (record_.function) {
    case fn::IntersectClipRect:
        return push(IntersectClipRect{rectAt(0)});
    case fn::ExcludeClipRect:
        return push(ExcludeClipRect{rectAt(0)});
    case fn::OffsetClipRgn:
        return push(OffsetClipRegion{yxAt(0)});
    default: {
        // Writers name an empty slot to mean no clip.
        if (objects_.holdsSlot(uparam(0)) && !objects_.find(uparam(0))) {
            return push(SelectClipRegion{std::nullopt});
        }
        // Reached when the slot is occupied or is not one the table holds. A refusal from objectAt
        // is passed on, so it is never mistaken for a request to remove the clip.
        const Result<TableObject> object = objectAt(0);
        if (!object) {
            return object.error();
        }
        // Anything but a region removes the clip.
        const auto *region = std::get_if<Region>(&object.value());
        return push(SelectClipRegion{region ? std::optional(*region) : std::nullopt});
    }
    }
}

// Tells the two stored forms apart by length alone: exactly four parameter words is the bare
// rectangle, and everything else must hold the full header. The bare form has to be tested first,
// because it would fail the header check. A scan count of zero still creates an object, a region
// without rectangles.
Status RecordDecoder::decodeCreateRegion()
{
    if (record_.words == kHeaderWords + kBareRegionWords) {
        return createObject(bareRegion());
    }
    if (!fits(kHeaderWords + kRegionHeaderWords)) {
        return tooShort();
    }
    const std::uint16_t scans = uparam(kScanCountWord);
    Region region;
    std::uint32_t next = kRegionHeaderWords;
    for (std::uint32_t scan = 0; scan < scans; ++scan) {
        // A scan opens with its count, top and bottom, so those three words must lie inside the
        // record before any is read. `next` counts parameter words, hence the record header added
        // on this side.
        if (kHeaderWords + std::uint64_t{next} + 3 > record_.words) {
            return fail("región más allá de su registro");
        }
        const std::uint16_t count = uparam(next);
        // The x values come in left, right pairs, so an odd count is malformed. The fourth extra
        // word is the count repeated after the pairs; it must be present, but its value is not
        // compared.
        if (count % 2 != 0 || kHeaderWords + std::uint64_t{next} + 4 + count > record_.words) {
            return fail("región más allá de su registro");
        }
        const std::int16_t top = param(next + 1);
        const std::int16_t bottom = param(next + 2);
        for (std::uint32_t i = 0; i < count; i += 2) {
            // Each pair becomes one rectangle as tall as the scan. A scan with a count of zero
            // adds none.
            region.rects.push_back(Rect{param(next + 3 + i), top, param(next + 4 + i), bottom});
        }
        // Steps over the count, top, bottom, the x values and the closing count: from word 11 with
        // a count of 2, the next scan starts at word 17.
        next += 4u + count;
    }
    return createObject(region);
}

// Sorts the corners, so a rectangle stored backwards still covers its area: 10, 20, 4, 8 becomes
// left 4, top 8, right 10, bottom 20. One with no width or no height gives an empty region, not a
// refusal. The caller has already checked that the record holds exactly these four words.
Region RecordDecoder::bareRegion() const
{
    const std::int16_t left = std::min(param(0), param(2));
    const std::int16_t right = std::max(param(0), param(2));
    const std::int16_t top = std::min(param(1), param(3));
    const std::int16_t bottom = std::max(param(1), param(3));
    Region region;
    if (left < right && top < bottom) {
        region.rects.push_back(Rect{left, top, right, bottom});
    }
    return region;
}

Status RecordDecoder::decodeRegionPaint()
{
    const Result<Region> region = regionAt(0);
    if (!region) {
        return region.error();
    }
    if (record_.function == fn::InvertRegion) {
        return push(InvertRegion{region.value()});
    }
    if (record_.function == fn::PaintRegion) {
        return push(PaintRegion{region.value()});
    }
    // Looked up only now, because inverting and painting a region name no brush and have returned
    // above.
    const Result<Brush> brush = brushAt(1);
    if (!brush) {
        return brush.error();
    }
    if (record_.function == fn::FillRegion) {
        return push(FillRegion{region.value(), brush.value()});
    }
    // The record stores the frame's height in word 2 and its width in word 3, so the width is read
    // from the later word.
    return push(FrameRegion{region.value(), brush.value(), param(3), param(2)});
}

Status RecordDecoder::decodeAreaPaint()
{
    switch (record_.function) {
    case fn::PatBlt: {
        // The ternary code: the raster operation's bits 16-23.
        const auto rop = static_cast<std::uint8_t>(uparam(1) & 0xFF);
        const Point at = yxAt(4);
        // Words 2 and 3 hold height and width, not a corner, so the far edges are sums. A negative
        // size leaves right below left or bottom above top; the edges are not sorted here.
        const Rect rect{at.x, at.y, clampedSum(at.x, param(3)), clampedSum(at.y, param(2))};
        return push(PatBlt{rect, rop});
    }
    case fn::RoundRect:
        return push(RoundRectShape{rectAt(2), param(1), param(0)});
    case fn::FloodFill:
        // This record has no mode word: the colour starts at word 0, the point at word 2, and the
        // fill runs up to the border colour.
        return push(FloodFill{yxAt(2), colorAt(0), FloodMode::Border});
    case fn::ExtFloodFill: {
        // The mode comes first and pushes the colour and the point one word further than in
        // FloodFill. It is checked before use, so the choice below has only 0 and 1 to tell apart.
        const std::uint16_t mode = uparam(0);
        if (mode > 1) {
            return fail("modo de relleno por difusión desconocido");
        }
        return push(
            FloodFill{yxAt(3), colorAt(1), mode == 0 ? FloodMode::Border : FloodMode::Surface});
    }
    default:
        return push(SetPixel{yxAt(2), colorAt(0)});
    }
}

} // namespace nubario::picture::wmf
