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

std::int16_t clamp16(double v)
{
    return static_cast<std::int16_t>(std::clamp(std::lround(v), long{INT16_MIN}, long{INT16_MAX}));
}

class Extent {
public:
    void add(Point logical)
    {
        const Point p = toFrame(logical);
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
    void operator()(const MoveTo &c) { add(c.to); }
    void operator()(const LineTo &c) { add(c.to); }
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
        add(c.at);
        if (c.rect) {
            add(*c.rect);
        }
    }
    void operator()(const FillRegion &c) { add(c.region); }
    void operator()(const FrameRegion &c) { add(c.region); }
    void operator()(const InvertRegion &c) { add(c.region); }
    void operator()(const PaintRegion &c) { add(c.region); }
    template <typename Other> void operator()(const Other &) {}

    Rect box() const { return box_; }

private:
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
};

} // namespace

Rect drawnBounds(const std::vector<Command> &commands)
{
    Extent extent;
    for (const Command &command : commands) {
        std::visit(extent, command);
    }
    return extent.box();
}

} // namespace nubario::picture::wmf
