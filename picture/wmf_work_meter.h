// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/wmf_document.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace nubario::picture::wmf {

// What a metafile will cost to draw at balloon size, estimated while it is
// read, so a file that would stall a pop is refused before it is drawn.
// Units are about a microsecond each on the machines the game targets,
// measured on the worst cases of each kind: a shape, a point, a character
// and the part of the target its glyph fills (glyphs far larger than the
// frame are not drawn), a face looked up, a code page opened for the text,
// a region's rectangle, and the shapes far larger than the frame or drawn
// with a pen wider than it, which cost the player more.
class WorkMeter {
public:
    // About 15 ms: the rest of the 20 ms a pop may spend on its picture is
    // the read and the check.
    static constexpr double kBudget = 15'000;

    // `frameWidth` is the placeable box's width at `unitsPerInch`, 0 when
    // there is none.
    WorkMeter(double frameWidth, double unitsPerInch);

    // Charges one record, and the command it made if any; false once the
    // total passes the budget.
    bool chargeRecord();
    bool charge(const Command &command);
    // Pixels a record decodes to keep, such as a pattern brush's.
    bool chargePixels(std::uint64_t pixels);
    // A code page's converter opened for the read's text.
    bool chargeCodePage();

private:
    struct Frame {
        double windowWidth = 0; // 0: not known, no shape counts as huge
        double viewportWidth = 0;
        double referenceWidth = 0;
        double penWidth = 0;
        // Logical units in a frame unit while a mode of fixed units holds,
        // else 0.
        double fixedScale = 0;
        // Drawn twice, aliased, by a raster operation reading the target.
        bool combining = false;
        // The selected font's, in logical units.
        std::int16_t fontHeight = 0;
        std::int16_t fontWidth = 0;
    };

    double frameSpan() const;
    double shapeCost(double width, double height, bool stroked) const;
    double glyphCoverage() const;

    template <typename Shape> double costOf(const Shape &) { return 0; }
    double costOf(const SetMapMode &c);
    double costOf(const SetRasterOp &c);
    double costOf(const SetWindowExt &c);
    double costOf(const SetViewportExt &c);
    double costOf(const ScaleWindowExt &c);
    double costOf(const ScaleViewportExt &c);
    double costOf(const SelectPen &c);
    double costOf(const SaveState &c);
    double costOf(const RestoreState &c);
    double costOf(const LineTo &c);
    double costOf(const Polyline &c);
    double costOf(const Polygon &c);
    double costOf(const PolyPolygon &c);
    double costOf(const RectangleShape &c);
    double costOf(const RoundRectShape &c);
    double costOf(const EllipseShape &c);
    double costOf(const ArcShape &c);
    double costOf(const SelectFont &c);
    double costOf(const TextShape &c);
    double costOf(const SelectClipRegion &c);
    double costOf(const FillRegion &c);
    double costOf(const FrameRegion &c);
    double costOf(const InvertRegion &c);
    double costOf(const PaintRegion &c);
    double costOf(const PatBlt &c);
    double costOf(const SetPixel &c);
    double costOf(const FloodFill &c);
    double costOf(const DrawBitmap &c);

    double spent_ = 0;
    double boxWidth_;
    double unitsPerInch_;
    Frame frame_;
    std::vector<Frame> saved_;
    // Each face a file names is resolved once: by face, charset, weight and
    // italic.
    std::set<std::tuple<std::string, std::uint8_t, std::int16_t, bool>> faces_;
};

} // namespace nubario::picture::wmf
