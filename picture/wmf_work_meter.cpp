// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "picture/wmf_work_meter.h"

#include "picture/wmf_mapping.h"
#include "picture/wmf_play_limits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nubario::picture::wmf {
namespace {

constexpr double kRecord = 0.125;
constexpr double kShape = 3;
constexpr double kPoint = 0.375;
constexpr double kCharacter = 5;
// A glyph filling the target, beyond its character: the rasteriser fills
// its outline pixel by pixel.
constexpr double kGlyphFill = 6;
// Classified to one of the player's few faces, found once per play.
constexpr double kFaceLookup = 10;
constexpr double kRegionRect = 0.125;
// The C library loads the code page's converter module on the first one.
constexpr double kCodePage = 150;
// Decoded, then scaled onto the target.
constexpr double kBitmapPixel = 0.004;
// Reads back and may fill every pixel of a balloon-sized target.
constexpr double kFloodFill = 30;
// A raster operation other than a copy or a fill: the player reads back
// what lies below, and combines it pixel by pixel over the target.
constexpr double kRasterOp = 40;
// Cut to the target point by point first, as the player does.
constexpr double kHugeShape = 40;
// Stroked as a filled outline: the stroker's round joins and caps.
constexpr double kWidePen = 150;
// A shape drawn by a raster operation that reads the target: white paper
// laid under it first, then the operation, both aliased.
constexpr double kCombinedFactor = 2.5;

double spanOf(const Rect &r)
{
    return std::max(std::abs(double(r.right) - r.left), std::abs(double(r.bottom) - r.top));
}

double spanOf(const std::vector<Point> &points)
{
    if (points.empty()) {
        return 0;
    }
    auto [minX, maxX] = std::minmax_element(points.begin(), points.end(),
                                            [](Point a, Point b) { return a.x < b.x; });
    auto [minY, maxY] = std::minmax_element(points.begin(), points.end(),
                                            [](Point a, Point b) { return a.y < b.y; });
    return std::max(double(maxX->x) - minX->x, double(maxY->y) - minY->y);
}

} // namespace

WorkMeter::WorkMeter(double frameWidth, double unitsPerInch)
    : boxWidth_(std::abs(frameWidth)), unitsPerInch_(unitsPerInch)
{
    frame_.windowWidth = std::abs(frameWidth);
}

bool WorkMeter::chargeRecord()
{
    spent_ += kRecord;
    return spent_ <= kBudget;
}

bool WorkMeter::chargePixels(std::uint64_t pixels)
{
    spent_ += kBitmapPixel * double(pixels);
    return spent_ <= kBudget;
}

bool WorkMeter::chargeCodePage()
{
    spent_ += kCodePage;
    return spent_ <= kBudget;
}

bool WorkMeter::charge(const Command &command)
{
    spent_ += std::visit([this](const auto &c) { return costOf(c); }, command);
    return spent_ <= kBudget;
}

// The logical width the target spans: the window, scaled by how much the
// viewport has grown since the file first stated it.
double WorkMeter::frameSpan() const
{
    if (frame_.fixedScale > 0 && boxWidth_ > 0) {
        return boxWidth_ * frame_.fixedScale;
    }
    if (frame_.windowWidth == 0) {
        return std::numeric_limits<double>::infinity();
    }
    if (frame_.viewportWidth == 0) {
        return frame_.windowWidth;
    }
    return frame_.windowWidth * frame_.referenceWidth / frame_.viewportWidth;
}

double WorkMeter::shapeCost(double width, double height, bool stroked) const
{
    const double span = frameSpan();
    double cost = kShape;
    if (std::max(width, height) > playLimits::kBoundingFactor * span) {
        cost += kHugeShape;
    }
    // From half the player's width on: the span is the frame's width, and
    // the player measures against the larger of the target's two sides.
    if (stroked && frame_.penWidth > playLimits::kWidePenFactor * span / 2) {
        cost += kWidePen;
    }
    return frame_.combining ? cost * kCombinedFactor : cost;
}

double WorkMeter::costOf(const SetMapMode &c)
{
    const double k = Mapping::frameUnitsPerLogical(c.mode, unitsPerInch_);
    frame_.fixedScale = k > 0 ? 1 / k : 0;
    return 0;
}

double WorkMeter::costOf(const SetRasterOp &c)
{
    frame_.combining = readsDestination(c.op);
    return 0;
}

double WorkMeter::costOf(const SetWindowExt &c)
{
    frame_.windowWidth = std::abs(double(c.extent.x));
    return 0;
}

double WorkMeter::costOf(const SetViewportExt &c)
{
    frame_.viewportWidth = std::abs(double(c.extent.x));
    if (frame_.referenceWidth == 0) {
        frame_.referenceWidth = frame_.viewportWidth;
    }
    return 0;
}

double WorkMeter::costOf(const ScaleWindowExt &c)
{
    frame_.windowWidth *= std::abs(double(c.scale.xNum) / c.scale.xDen);
    return 0;
}

double WorkMeter::costOf(const ScaleViewportExt &c)
{
    if (frame_.viewportWidth == 0) {
        frame_.viewportWidth = frame_.windowWidth;
        frame_.referenceWidth = frame_.windowWidth;
    }
    frame_.viewportWidth *= std::abs(double(c.scale.xNum) / c.scale.xDen);
    return 0;
}

double WorkMeter::costOf(const SelectPen &c)
{
    frame_.penWidth = c.pen.style == LineStyle::Null ? 0 : c.pen.width;
    return 0;
}

double WorkMeter::costOf(const SaveState &)
{
    saved_.push_back(frame_);
    return 0;
}

double WorkMeter::costOf(const RestoreState &c)
{
    frame_ = saved_[saved_.size() - std::size_t(c.pops)];
    saved_.erase(saved_.end() - c.pops, saved_.end());
    return 0;
}

double WorkMeter::costOf(const LineTo &)
{
    return shapeCost(0, 0, true);
}

double WorkMeter::costOf(const Polyline &c)
{
    const double span = spanOf(c.points);
    return shapeCost(span, span, true) + kPoint * double(c.points.size());
}

double WorkMeter::costOf(const Polygon &c)
{
    const double span = spanOf(c.points);
    return shapeCost(span, span, true) + kPoint * double(c.points.size());
}

double WorkMeter::costOf(const PolyPolygon &c)
{
    double cost = 0;
    for (const auto &points : c.polygons) {
        const double span = spanOf(points);
        cost += shapeCost(span, span, true) + kPoint * double(points.size());
    }
    return cost;
}

double WorkMeter::costOf(const RectangleShape &c)
{
    return shapeCost(spanOf(c.rect), 0, true);
}

double WorkMeter::costOf(const RoundRectShape &c)
{
    return shapeCost(spanOf(c.rect), 0, true);
}

double WorkMeter::costOf(const EllipseShape &c)
{
    return shapeCost(spanOf(c.rect), 0, true);
}

double WorkMeter::costOf(const ArcShape &c)
{
    return shapeCost(spanOf(c.rect), 0, true);
}

double WorkMeter::costOf(const SelectFont &c)
{
    const Font &f = c.font;
    frame_.fontHeight = f.height;
    frame_.fontWidth = f.width;
    return faces_.emplace(f.face, f.charset, f.weight, f.italic).second ? kFaceLookup : 0;
}

double WorkMeter::costOf(const TextShape &c)
{
    return kShape + (kCharacter + kGlyphFill * glyphCoverage()) * double(c.text.size());
}

// How much of the target one glyph of the selected font covers: its em by
// its stretched width, each side up to the frame's; none when it is too
// large to be drawn.
double WorkMeter::glyphCoverage() const
{
    const double span = frameSpan();
    const double em = std::abs(double(frame_.fontHeight));
    const double width = frame_.fontWidth > 0 ? 2.0 * frame_.fontWidth : em;
    if (std::max(em, width) > playLimits::kLargestGlyphFactor * span) {
        return 0;
    }
    return std::min(em / span, 1.0) * std::min(width / span, 1.0);
}

double WorkMeter::costOf(const SelectClipRegion &c)
{
    return c.region ? kRegionRect * double(c.region->rects.size()) : 0;
}

double WorkMeter::costOf(const FillRegion &c)
{
    return kShape + kRegionRect * double(c.region.rects.size());
}

double WorkMeter::costOf(const FrameRegion &c)
{
    // Four shifted copies intersected, then the difference.
    return kShape + 6 * kRegionRect * double(c.region.rects.size());
}

double WorkMeter::costOf(const InvertRegion &c)
{
    return kShape + kRegionRect * double(c.region.rects.size());
}

double WorkMeter::costOf(const PaintRegion &c)
{
    return kShape + kRegionRect * double(c.region.rects.size());
}

namespace {

// What the player does beyond drawing the shape: a pass over the pixels
// for an operation that reads them.
double ropCost(std::uint8_t code, std::uint8_t copy)
{
    return playLimits::paintsWithoutReading(code, copy) ? 0 : kRasterOp;
}

} // namespace

double WorkMeter::costOf(const PatBlt &c)
{
    return kShape + ropCost(c.rop, rop3::PatCopy);
}

double WorkMeter::costOf(const SetPixel &)
{
    return kShape;
}

double WorkMeter::costOf(const FloodFill &)
{
    return kFloodFill;
}

double WorkMeter::costOf(const DrawBitmap &c)
{
    const double pixels = c.bitmap ? double(c.bitmap->pixels.size()) : 0;
    return kShape + kBitmapPixel * pixels + ropCost(c.rop, rop3::SrcCopy);
}

} // namespace nubario::picture::wmf
