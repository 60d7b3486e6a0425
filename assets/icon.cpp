// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "icon_scene.h"
#include "pictures.h"
#include "yinyang.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace nubario::assets {

namespace {
constexpr Rgb kSky{102, 204, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kString{51, 51, 51};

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

} // namespace

IconScene iconScene()
{
    // The game's balloon with a knot and a string, on nothing: a shape of its
    // own on any panel or menu, with a unit of room at the top and bottom.
    constexpr double kFrame = 23.5;
    const Vec offset{(kIconUnits - kFrame) / 2, 1};
    // A wider gap than the game's balloon, or the outlines would close it
    // at 32 pixels.
    const YinYangHalves halves = yinYangHalves(kFrame, 1.0 / 9);
    const auto red = placed(halves.red, offset);
    const auto yellow = placed(halves.yellow, offset);
    return IconScene{
        .parts =
            {
                IconLine{.points = {{16, 26}, {14.6, 28.5}, {16.2, 31}}, .colour = kString},
                IconArea{.points = {{16, 23.2}, {17.8, 26.6}, {14.2, 26.6}}, .colour = kBlack},
                IconArea{.points = red, .colour = kRed},
                IconArea{.points = yellow, .colour = kYellow},
                IconLine{.points = red, .closed = true, .width = 0.6, .colour = kBlack},
                IconLine{.points = yellow, .closed = true, .width = 0.6, .colour = kBlack},
            },
    };
}

Canvas iconCanvas(int size)
{
    Canvas canvas = Canvas::transparent(size, size);
    const double scale = size / kIconUnits;
    for (const IconPart &part : iconScene().parts) {
        std::visit([&](const auto &shape) { paint(canvas, shape, scale); }, part);
    }
    return canvas;
}

std::string iconSvg()
{
    const IconScene scene = iconScene();
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                      "viewBox=\"0 0 32 32\">\n";
    for (const IconPart &part : scene.parts) {
        out += std::visit([](const auto &shape) { return svgElement(shape); }, part);
    }
    out += "</svg>\n";
    return out;
}

std::string iconSymbolicSvg()
{
    // One flat colour, which the desktop replaces by its own: the areas and
    // the string; the outlines would only fill the gap between the halves.
    constexpr Rgb kSymbolic{46, 52, 54};
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" "
                      "viewBox=\"0 0 32 32\">\n";
    for (const IconPart &part : iconScene().parts) {
        if (const auto *area = std::get_if<IconArea>(&part)) {
            out += svgElement(IconArea{.points = area->points, .colour = kSymbolic});
        } else if (const auto &line = std::get<IconLine>(part); !line.closed) {
            IconLine flat = line;
            flat.colour = kSymbolic;
            out += svgElement(flat);
        }
    }
    out += "</svg>\n";
    return out;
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
