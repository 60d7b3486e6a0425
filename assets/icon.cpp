// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "icon_scene.h"
#include "pictures.h"
#include "yinyang.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace nubario::assets {

namespace {
constexpr Rgb kSky{102, 204, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kString{51, 51, 51};
constexpr Rgb kHalo{255, 255, 255};

// One drawing's measures, in units of the 32-unit square.
struct IconStyle {
    double frame;       // the yin-yang's square
    Vec frameAt;        // its top left corner
    double gapShare;    // the gap between the halves, of the diameter
    double outline;     // the black outlines' width
    double halo;        // how far the halo reaches beyond an outline
    double stringWidth; // the string's width
    std::array<Vec, 3> knot;
    std::array<Vec, 3> string;
    bool rimOnly = false; // the outline round the disc alone, none in the gap
};

// A wider gap than the game's balloon, or the outlines would close it at 32
// pixels; the halo's reach is a pixel at 32, and the top of the halo stays
// below the first row there.
constexpr IconStyle kLargeStyle{
    .frame = 22.5,
    .frameAt = {.x = 4.75, .y = 2},
    .gapShare = 1.0 / 9,
    .outline = 0.6,
    .halo = 1,
    .stringWidth = 1,
    .knot = {{{.x = 16, .y = 23.2}, {.x = 17.8, .y = 26.6}, {.x = 14.2, .y = 26.6}}},
    .string = {{{.x = 16, .y = 26}, {.x = 14.6, .y = 28.5}, {.x = 16.2, .y = 30.4}}},
};

// Two units a pixel. Outlines in the gap would close it at 16 pixels: only
// the rim is outlined, the gap is the halo's light, a pixel and a half wide, the halo a pixel,
// and the disc's centre (16, 13) puts its middle row whole on the grid.
constexpr IconStyle kSmallStyle{
    .frame = 21 / 0.96,
    .frameAt = {.x = 16 - 10.5 / 0.96, .y = 13 - 10.5 / 0.96},
    .gapShare = 3.0 / 21,
    .outline = 1.2,
    .halo = 2,
    .stringWidth = 1.6,
    .knot = {{{.x = 16, .y = 22.8}, {.x = 18, .y = 26}, {.x = 14, .y = 26}}},
    .string = {{{.x = 16, .y = 25.6}, {.x = 14.8, .y = 27.4}, {.x = 16, .y = 29}}},
    .rimOnly = true,
};

std::vector<Vec> placed(const std::vector<Vec> &points, Vec offset)
{
    std::vector<Vec> out;
    out.reserve(points.size());
    for (const Vec &p : points) {
        out.push_back({p.x + offset.x, p.y + offset.y});
    }
    return out;
}

std::vector<Vec> scaled(const std::vector<Vec> &points, double scale)
{
    std::vector<Vec> out;
    out.reserve(points.size());
    for (const Vec &p : points) {
        out.push_back({p.x * scale, p.y * scale});
    }
    return out;
}

// Only the pixels a shape can touch are sampled: large icons are drawn from
// many short strokes.
Box boundsOf(const std::vector<Vec> &points, double margin)
{
    Box box{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const Vec &p : points) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    return {box.left - margin, box.top - margin, box.right + margin, box.bottom + margin};
}

void paint(Canvas &canvas, const IconArea &area, double scale)
{
    const std::vector<Vec> points = scaled(area.points, scale);
    canvas.fill(polygon(points), area.colour, boundsOf(points, 1));
}

void paint(Canvas &canvas, const IconLine &line, double scale)
{
    const std::vector<Vec> points = scaled(line.points, scale);
    const std::size_t segments = line.closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const Vec from = points[i];
        const Vec to = points[(i + 1) % points.size()];
        const double width = line.width * scale;
        canvas.fill(stroke(from, to, width), line.colour, boundsOf({from, to}, width));
    }
}

std::string svgColour(Rgb c)
{
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", c.red, c.green, c.blue);
    return hex;
}

std::string svgPoints(const std::vector<Vec> &points)
{
    std::string out;
    for (const Vec &p : points) {
        char pair[48];
        std::snprintf(pair, sizeof pair, "%s%.3f,%.3f", out.empty() ? "" : " ", p.x, p.y);
        out += pair;
    }
    return out;
}

std::string svgElement(const IconArea &area)
{
    return "  <polygon points=\"" + svgPoints(area.points) + "\" fill=\"" + svgColour(area.colour) +
           "\"/>\n";
}

std::string svgElement(const IconLine &line)
{
    char width[16];
    std::snprintf(width, sizeof width, "%g", line.width);
    return std::string("  <") + (line.closed ? "polygon" : "polyline") + " points=\"" +
           svgPoints(line.points) + "\" fill=\"none\" stroke=\"" + svgColour(line.colour) +
           "\" stroke-width=\"" + width +
           "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
}

// The disc's rim, as yinYangHalves draws it: 96 % of the frame.
std::vector<Vec> rim(const IconStyle &style)
{
    constexpr int kSteps = 96;
    const double radius = style.frame * 0.48;
    const Vec centre{style.frameAt.x + style.frame / 2, style.frameAt.y + style.frame / 2};
    std::vector<Vec> out;
    for (int step = 0; step < kSteps; ++step) {
        const double angle = 2 * std::numbers::pi * step / kSteps;
        out.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return out;
}

IconScene sceneOf(const IconStyle &style)
{
    const YinYangHalves halves = yinYangHalves(style.frame, style.gapShare);
    const auto red = placed(halves.red, style.frameAt);
    const auto yellow = placed(halves.yellow, style.frameAt);
    const std::vector<Vec> knot(style.knot.begin(), style.knot.end());
    const std::vector<Vec> string(style.string.begin(), style.string.end());
    const double haloWidth = style.outline + 2 * style.halo;
    IconScene scene{
        .parts =
            {
                IconLine{
                    .points = string, .width = style.stringWidth + 2 * style.halo, .colour = kHalo},
                IconLine{.points = knot, .closed = true, .width = haloWidth, .colour = kHalo},
                IconLine{.points = red, .closed = true, .width = haloWidth, .colour = kHalo},
                IconLine{.points = yellow, .closed = true, .width = haloWidth, .colour = kHalo},
                IconLine{.points = string, .width = style.stringWidth, .colour = kString},
                IconArea{.points = knot, .colour = kBlack},
                IconArea{.points = red, .colour = kRed},
                IconArea{.points = yellow, .colour = kYellow},
            },
    };
    if (style.rimOnly) {
        scene.parts.emplace_back(IconLine{
            .points = rim(style), .closed = true, .width = style.outline, .colour = kBlack});
    } else {
        scene.parts.emplace_back(
            IconLine{.points = red, .closed = true, .width = style.outline, .colour = kBlack});
        scene.parts.emplace_back(
            IconLine{.points = yellow, .closed = true, .width = style.outline, .colour = kBlack});
    }
    return scene;
}

// The outline of a polyline `width` wide with round ends, as one polygon:
// the left side out, a half circle, the right side back, a half circle. The
// joins are mitred, which suits a string's gentle bends.
std::vector<Vec> strokeOutline(const std::vector<Vec> &points, double width)
{
    const double half = width / 2;
    const auto normal = [](Vec from, Vec to) {
        const double length = std::hypot(to.x - from.x, to.y - from.y);
        return Vec{(from.y - to.y) / length, (to.x - from.x) / length};
    };
    const std::size_t last = points.size() - 1;
    std::vector<Vec> side;
    for (std::size_t i = 0; i <= last; ++i) {
        const Vec before = normal(points[i == 0 ? 0 : i - 1], points[i == 0 ? 1 : i]);
        const Vec after =
            normal(points[i == last ? last - 1 : i], points[i == last ? last : i + 1]);
        Vec mitre{before.x + after.x, before.y + after.y};
        const double scale = half * 2 / (mitre.x * mitre.x + mitre.y * mitre.y);
        side.push_back({mitre.x * scale, mitre.y * scale});
    }
    constexpr int kCapSteps = 8;
    std::vector<Vec> out;
    const auto cap = [&](Vec centre, Vec from) {
        for (int step = 1; step < kCapSteps; ++step) {
            // Clockwise on screen, y down: round the end, away from the line.
            const double angle = -std::numbers::pi * step / kCapSteps;
            out.push_back({centre.x + from.x * std::cos(angle) - from.y * std::sin(angle),
                           centre.y + from.x * std::sin(angle) + from.y * std::cos(angle)});
        }
    };
    for (std::size_t i = 0; i <= last; ++i) {
        out.push_back({points[i].x + side[i].x, points[i].y + side[i].y});
    }
    cap(points[last], side[last]);
    for (std::size_t i = last + 1; i-- > 0;) {
        out.push_back({points[i].x - side[i].x, points[i].y - side[i].y});
    }
    cap(points[0], {-side[0].x, -side[0].y});
    return out;
}

std::string svgPath(const std::vector<Vec> &points, Rgb colour)
{
    return "  <path d=\"M " + svgPoints(points) + " Z\" fill=\"" + svgColour(colour) + "\"/>\n";
}

} // namespace

IconScene iconScene(int size)
{
    return sceneOf(size <= kSmallIconMaxSize ? kSmallStyle : kLargeStyle);
}

Canvas iconCanvas(int size)
{
    Canvas canvas = Canvas::transparent(size, size);
    const double scale = size / kIconUnits;
    for (const IconPart &part : iconScene(size).parts) {
        std::visit([&](const auto &shape) { paint(canvas, shape, scale); }, part);
    }
    return canvas;
}

std::string iconSvg()
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                      "viewBox=\"0 0 32 32\">\n";
    for (const IconPart &part : sceneOf(kLargeStyle).parts) {
        out += std::visit([](const auto &shape) { return svgElement(shape); }, part);
    }
    out += "</svg>\n";
    return out;
}

std::string iconSymbolicSvg()
{
    // One flat colour, which the desktop replaces by its own: the halves, the
    // knot and the string's outline; no halo, and no outlines, which would
    // only fill the gap between the halves.
    constexpr Rgb kSymbolic{46, 52, 54};
    // A pixel wide at 16 pixels.
    constexpr double kSymbolicString = 2;
    const IconStyle &style = kLargeStyle;
    const YinYangHalves halves = yinYangHalves(style.frame, style.gapShare);
    const std::vector<Vec> string(style.string.begin(), style.string.end());
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" "
           "viewBox=\"0 0 32 32\">\n" +
           svgPath(strokeOutline(string, kSymbolicString), kSymbolic) +
           svgPath({style.knot.begin(), style.knot.end()}, kSymbolic) +
           svgPath(placed(halves.red, style.frameAt), kSymbolic) +
           svgPath(placed(halves.yellow, style.frameAt), kSymbolic) + "</svg>\n";
}

Canvas iconPicture()
{
    // A window icon of 256 colours has no transparency: the balloon is laid
    // on a patch of sky.
    Canvas canvas = iconCanvas(32).over(kSky);
    canvas.quantizeToCube();
    return canvas;
}

} // namespace nubario::assets
