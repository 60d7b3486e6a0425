// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "picture/wmf_frame.h"

#include "picture/wmf_mapping.h"

#include <algorithm>
#include <cmath>

namespace nubario::picture::wmf {
namespace {

// Unplaced files are framed at 96 units per inch.
constexpr double kUnplacedUnitsPerInch = 96;
// The trigonometric functions take radians, so addText() needs this to convert the font's
// escapement.
constexpr double kPi = 3.14159265358979323846;

// A text's box from its font alone, in ems: as wide as capitals of the
// common faces, as high as their cells.
constexpr double kCharacterEms = 0.75;
constexpr double kAscentEms = 0.95;
constexpr double kDescentEms = 0.25;
constexpr double kDefaultEm = 16; // GDI's 12 points at 96 units per inch

// Rounds to the nearest whole number, halves away from zero, then saturates: 40000 becomes 32767
// instead of wrapping to a negative coordinate.
std::int16_t clamp16(double v)
{
    return static_cast<std::int16_t>(std::clamp(std::lround(v), long{INT16_MIN}, long{INT16_MAX}));
}

class Extent {
public:
    // Takes logical coordinates and converts them; addFramed() takes points already in frame
    // units.
    void add(Point logical) { addFramed(toFrame(logical)); }
    void addFramed(Point p)
    {
        // The first point seeds the box. Starting from the zero rectangle instead would pull the
        // origin into every result.
        if (empty_) {
            box_ = Rect{p.x, p.y, p.x, p.y};
            empty_ = false;
            return;
        }
        box_.left = std::min(box_.left, p.x);
        box_.top = std::min(box_.top, p.y);
        box_.right = std::max(box_.right, p.x);
        box_.bottom = std::max(box_.bottom, p.y);
    }
    // Two opposite corners are enough, and they may come in either order, because addFramed()
    // sorts them through min and max.
    void add(const Rect &r)
    {
        add(Point{r.left, r.top});
        add(Point{r.right, r.bottom});
    }
    void add(const std::vector<Point> &points)
    {
        for (const Point p : points) {
            add(p);
        }
    }
    void add(const Region &region)
    {
        for (const Rect &r : region.rects) {
            add(r);
        }
    }

    // In the modes of fixed units, what is drawn lies where the frame's
    // own units put it, y upward.
    void operator()(const SetMapMode &c) { mode_ = c.mode; }
    void operator()(const SetWindowOrg &c) { windowOrg_ = c.origin; }
    void operator()(const SetViewportOrg &c) { viewportOrg_ = c.origin; }
    void operator()(const MoveTo &c)
    {
        add(c.to);
        position_ = c.to;
    }
    void operator()(const LineTo &c)
    {
        add(c.to);
        position_ = c.to;
    }
    void operator()(const SelectFont &c) { font_ = c.font; }
    void operator()(const SetTextAlign &c) { align_ = c.flags; }
    void operator()(const Polyline &c) { add(c.points); }
    void operator()(const Polygon &c) { add(c.points); }
    void operator()(const PolyPolygon &c)
    {
        for (const auto &points : c.polygons) {
            add(points);
        }
    }
    void operator()(const RectangleShape &c) { add(c.rect); }
    void operator()(const EllipseShape &c) { add(c.rect); }
    void operator()(const ArcShape &c) { add(c.rect); }
    void operator()(const RoundRectShape &c) { add(c.rect); }
    void operator()(const PatBlt &c) { add(c.rect); }
    void operator()(const SetPixel &c) { add(c.at); }
    void operator()(const FloodFill &c) { add(c.at); }
    void operator()(const DrawBitmap &c) { add(c.dest); }
    void operator()(const TextShape &c)
    {
        const Point at = (align_ & align::UpdateCp) != 0 ? position_ : c.at;
        add(at);
        if (c.rect) {
            add(*c.rect);
        }
        const double advance = addText(c, toFrame(at));
        if ((align_ & align::UpdateCp) != 0) {
            // The next text at the current position starts where this one
            // ends, as the player moves it.
            position_.x = clamp16(position_.x + advance);
        }
    }
    void operator()(const FillRegion &c) { add(c.region); }
    void operator()(const FrameRegion &c) { add(c.region); }
    void operator()(const InvertRegion &c) { add(c.region); }
    void operator()(const PaintRegion &c) { add(c.region); }
    template <typename Other> void operator()(const Other &) {}

    Rect box() const { return box_; }

private:
    // The corners of the box the text may cover around `at`, turned by
    // the font's escapement; the frame's y grows downward. Returns its
    // advance in logical units, leftward for right-aligned text.
    double addText(const TextShape &c, Point at)
    {
        const double k = Mapping::frameUnitsPerLogical(mode_, kUnplacedUnitsPerInch);
        const double perLogical = k == 0 ? 1 : k;
        const double em =
            font_.height == 0 ? kDefaultEm : std::abs(double(font_.height)) * perLogical;
        double width = 0;
        for (std::size_t i = 0; i < c.text.size(); ++i) {
            width += i < c.dx.size() ? std::abs(double(c.dx[i])) * perLogical : em * kCharacterEms;
        }
        const double left = align::startOffset(align_, width);
        double top = 0;
        switch (align_ & align::VerticalMask) {
        case align::Baseline:
            top = -em * kAscentEms;
            break;
        case align::Bottom:
            top = -em * (kAscentEms + kDescentEms);
            break;
        default:
            break;
        }
        const double bottom = top + em * (kAscentEms + kDescentEms);
        const double angle = font_.escapement / 10.0 * kPi / 180;
        const double cos = std::cos(angle);
        const double sin = std::sin(angle);
        for (const double x : {left, left + width}) {
            for (const double y : {top, bottom}) {
                addFramed(
                    Point{clamp16(at.x + x * cos + y * sin), clamp16(at.y - x * sin + y * cos)});
            }
        }
        const double logicalWidth = width / perLogical;
        return (align_ & align::HorizontalMask) == align::Right ? -logicalWidth : logicalWidth;
    }

    // Applies the mode and origins of the moment. In Twips with both origins at zero, (1440, 1440)
    // becomes (96, -96). Modes without a fixed unit return the point unchanged.
    // Mapping::fixedMap() places points by the same rule, so the two must change together.
    Point toFrame(Point p) const
    {
        const double k = Mapping::frameUnitsPerLogical(mode_, kUnplacedUnitsPerInch);
        if (k == 0) {
            return p;
        }
        return Point{clamp16(viewportOrg_.x + (double(p.x) - windowOrg_.x) * k),
                     clamp16(viewportOrg_.y - (double(p.y) - windowOrg_.y) * k)};
    }

    Rect box_;
    bool empty_ = true;
    MapMode mode_ = MapMode::Anisotropic;
    Point windowOrg_;
    Point viewportOrg_;
    // Kept in logical units; it is converted only when text uses it.
    Point position_;
    Font font_;
    std::uint16_t align_ = 0;
};

} // namespace

Rect drawnBounds(const std::vector<Command> &commands)
{
    Extent extent;
    for (const Command &command : commands) {
        // `extent` is passed as an lvalue, so modes, font and position carry over from one command
        // to the next.
        std::visit(extent, command);
    }
    // The edges are ordered, but a single point or a straight horizontal or vertical line leaves a
    // side of zero length.
    return extent.box();
}

} // namespace nubario::picture::wmf
