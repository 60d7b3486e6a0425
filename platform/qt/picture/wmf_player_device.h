// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/wmf_mapping.h"
#include "platform/qt/picture/wmf_pens.h"
#include "platform/qt/picture/wmf_reader_names.h"
#include "platform/qt/picture/wmf_text_painter.h"

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The player's device, shared by its two halves: wmf_player.cpp keeps the
// state and the clip and draws the shapes and the text; wmf_player_areas.cpp
// paints the area records, the raster operations, the bitmaps and the flood
// fills.
namespace nubario::platform::wmf::device {

// Device coordinates are clamped to this magnitude so that absurd scales
// cannot hand the rasteriser numbers it chokes on.
constexpr double kMaxCoordinate = 1 << 20;

struct DeviceState {
    explicit DeviceState(const Mapping &start) : mapping(start) {}

    Mapping mapping;
    FillRule fillRule = FillRule::Alternate;
    RasterOp rasterOp = RasterOp::CopyPen;
    Pen pen;
    Brush brush;
    Point position;
    TextState text;
    StretchMode stretchMode = StretchMode::BlackOnWhite;
    // Device pixels, as a device clips; none is the whole target.
    std::optional<QRegion> clip;
};

QColor toQColor(Color color);
// Decoded pixels as they lie, no copy.
QImage imageOf(const DecodedBitmap &bitmap);
// A monochrome device bitmap in the colours it takes: black as `zero`,
// white as `one`.
QImage colored(const DecodedBitmap &bitmap, Color zero, Color one);

class Player {
public:
    Player(const Document &document, QPainter &painter, const QRectF &target)
        : painter_(painter), target_(target),
          state_(Mapping(document.bounds, document.unitsPerInch, target.x(), target.y(),
                         target.width(), target.height()))
    {
        state_.text.unitsPerInch = document.unitsPerInch;
    }

    void run(const Document &document)
    {
        outerClip_ = painter_.hasClipping() ? std::optional(painter_.clipRegion()) : std::nullopt;
        for (const Command &command : document.commands) {
            std::visit([this](const auto &c) { apply(c); }, command);
        }
    }

private:
    QPointF map(Point p) const;

    QRectF map(const Rect &r) const;

    QPolygonF map(const std::vector<Point> &points) const;

    // The device pixels a logical rectangle covers, right and bottom
    // exclusive.
    QRect pixels(const Rect &r) const;

    QRegion map(const Region &region) const;

    double penWidth() const { return devicePenWidth(state_.pen, state_.mapping.scaleX()); }

    // A pattern brush tiles its bitmap, a monochrome one in the text and
    // background colours of the moment. The last one made is kept: a file
    // fills many shapes with one pattern.
    QBrush brushFor(const Brush &brush, RasterOp op) const;

    // False when nothing the shape could draw would show.
    bool prepare(const QRectF &box);

    void applyClip();

    QRegion currentClip() const;

    void setClip(std::optional<QRegion> clip);

    Qt::FillRule fillRule() const;

    // Draws a closed outline with the pen and brush, cut to the target
    // first when it spans far more than the target.
    void drawClosed(QPainterPath path);

    // Runs `draw` with what prepare() set. An operation that reads what lies
    // below first lays white paper under exactly the pixels it will touch:
    // unpainted pixels are transparent, Qt's raster operations are exact on
    // opaque ones only, and what a file combines with is what its author saw
    // on a white page. Both passes are aliased, as raster operations are.
    template <typename Draw> void paintPasses(Draw draw);

    // A stroke of a far-reaching outline: only what lies near the target
    // is stroked, and a pen as wide as the target is filled as its outline.
    void strokeBounded(const QPainterPath &path, double width, bool closed);

    void drawOpen(const QPainterPath &path);

    // An ellipse's path, flattened near the target when it is too large to
    // hand to QPainter whole.
    QPainterPath ellipsePath(const QRectF &rect, double start, double sweep) const;

    // Inside-frame pens draw within the shape's box.
    QRectF framed(const QRectF &box) const;

    void apply(const SetWindowOrg &c) { state_.mapping.setWindowOrg(c.origin); }
    void apply(const SetWindowExt &c) { state_.mapping.setWindowExt(c.extent); }
    void apply(const SetViewportOrg &c) { state_.mapping.setViewportOrg(c.origin); }
    void apply(const SetViewportExt &c) { state_.mapping.setViewportExt(c.extent); }
    void apply(const OffsetWindowOrg &c) { state_.mapping.offsetWindowOrg(c.by); }
    void apply(const OffsetViewportOrg &c) { state_.mapping.offsetViewportOrg(c.by); }
    void apply(const ScaleWindowExt &c) { state_.mapping.scaleWindowExt(c.scale); }
    void apply(const ScaleViewportExt &c) { state_.mapping.scaleViewportExt(c.scale); }
    void apply(const SetMapMode &c) { state_.mapping.setMode(c.mode); }
    void apply(const SetBkTransparent &c) { state_.text.backgroundTransparent = c.transparent; }
    void apply(const SetBkColor &c) { state_.text.backgroundColor = c.color; }
    void apply(const SetFillRule &c) { state_.fillRule = c.rule; }
    void apply(const SetRasterOp &c) { state_.rasterOp = c.op; }
    void apply(const SetStretchMode &c) { state_.stretchMode = c.mode; }
    void apply(const SelectPen &c) { state_.pen = c.pen; }
    void apply(const SelectBrush &c) { state_.brush = c.brush; }
    void apply(const SelectFont &c) { state_.text.font = c.font; }
    void apply(const SetTextColor &c) { state_.text.color = c.color; }
    void apply(const SetTextAlign &c) { state_.text.align = c.flags; }
    void apply(const SetTextCharExtra &c) { state_.text.charExtra = c.extra; }
    void apply(const MoveTo &c) { state_.position = c.to; }
    void apply(const SaveState &) { saved_.push_back(state_); }
    void apply(const RestoreState &c);

    void apply(const IntersectClipRect &c) { setClip(currentClip().intersected(pixels(c.rect))); }
    void apply(const ExcludeClipRect &c) { setClip(currentClip().subtracted(pixels(c.rect))); }
    void apply(const SelectClipRegion &c);
    void apply(const OffsetClipRegion &c);

    void apply(const LineTo &c);

    void apply(const Polyline &c);

    void apply(const Polygon &c);

    void apply(const PolyPolygon &c);

    void apply(const RectangleShape &c);

    void apply(const RoundRectShape &c);

    void apply(const EllipseShape &c);

    // The parametric angle (radians) of the point where the ray from the
    // centre through `p` meets the ellipse: Qt's arc angles are parametric.
    static double parametricAngle(const QRectF &rect, QPointF p);

    void apply(const ArcShape &c);

    // Paints whole device pixels, as the area records do.
    void fillArea(const QRegion &area, const QBrush &brush, QPainter::CompositionMode mode);

    void apply(const FillRegion &c);
    void apply(const PaintRegion &c);
    void apply(const InvertRegion &c);
    void apply(const FrameRegion &c);

    // The device pixels of a logical rectangle, on the painter's device.
    QRect devicePixels(const QRectF &rect) const;

    // A layer of the device pixels `area`, drawn on as the painter would.
    QImage layerFor(const QRect &area, const std::function<void(QPainter &)> &draw) const;

    QImage patternLayer(const QRect &area, const QRectF &rect) const;

    // The raster operations that need neither the source nor, but for the
    // brush, what lies below; false for the rest.
    bool fillByRop(const QRegion &area, std::uint8_t rop);

    // Any other operation by the brush alone, on the pixels of `rect`.
    void combineArea(const QRectF &rect, std::uint8_t rop);

    void apply(const PatBlt &c);

    struct SourcePart {
        QImage image;
        QRectF rect; // within `image`
    };

    // The bitmap's source part, in the colours it draws in and shrunk to
    // `size` device pixels as the stretch mode says. A part reaching past
    // the bitmap is left to the painter as it lies, never copied: its
    // size is the file's to choose.
    SourcePart sourcePart(const DrawBitmap &c, QSize size) const;

    // Draws the bitmap onto its destination, mirrored where the
    // destination's extent is negative.
    void drawSource(QPainter &painter, const DrawBitmap &c, const SourcePart &part) const;

    void apply(const DrawBitmap &c);

    void apply(const SetPixel &c);

    // Floods the device's own pixels from the seed with the brush, copied
    // whatever the raster operation. Needs a device that can be read back
    // (readableImage()); on any other the fill is skipped.
    void apply(const FloodFill &c);

    void apply(const TextShape &c);

    QPainter &painter_;
    QRectF target_;
    DeviceState state_;
    std::vector<DeviceState> saved_;
    std::optional<QRegion> outerClip_; // the painter's own, kept as it was
    TextFonts fonts_;
    struct PatternBrush {
        const DecodedBitmap *pattern = nullptr;
        bool monochrome = false;
        Color zero;
        Color one;
        QBrush brush;
    };
    mutable PatternBrush pattern_;
    bool clipDirty_ = true;
};

} // namespace nubario::platform::wmf::device
