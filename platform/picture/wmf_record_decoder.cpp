// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/picture/wmf_record_decoder.h"

#include "platform/picture/wmf_functions.h"
#include "platform/picture/wmf_object_records.h"
#include "platform/picture/wmf_reader.h"

#include <string>

namespace nubario::platform::wmf {
namespace {

// Turns metafile records, one at a time, into drawing commands appended to a shared list. `decode`
// stores the current record, dispatches on its function number and then charges the work meter for
// what was added. The helpers read parameters relative to that stored record, and callers must
// check its length with `need` first. Objects live in a slot table filled by the create records
// and looked up by the later ones, while the saved-state depth and the character set are tracked
// alongside, so records must arrive in file order. Invalid input throws a FormatError.
RasterOp rasterOpFor(std::uint16_t code)
{
    switch (code) {
    case 1:
        return RasterOp::Black;
    case 4:
        return RasterOp::NotCopyPen;
    case 6:
        return RasterOp::Not;
    case 7:
        return RasterOp::Xor;
    case 11:
        return RasterOp::Nop;
    case 16:
        return RasterOp::White;
    default:
        return RasterOp::CopyPen;
    }
}

} // namespace

RecordDecoder::RecordDecoder(const ByteView &bytes, std::uint16_t objectSlots, double frameWidth,
                             std::vector<Command> &commands)
    : bytes_(bytes), objects_(objectSlots), work_(frameWidth), commands_(commands)
{
}

// The offset comes from `record_`, so the message names the right place only once `decode` has
// stored the record.
void RecordDecoder::fail(const char *reason) const
{
    throw FormatError(std::string(reason) + " en el byte " + std::to_string(record_.offset));
}

// `words` counts the whole record including its three header words: need(5) guarantees two
// parameters.
void RecordDecoder::need(std::uint32_t words) const
{
    if (record_.words < words) {
        fail("registro demasiado corto para sus datos");
    }
}

// `index` counts 16-bit words after the record header, and nothing here compares it with the
// record's length.
std::uint16_t RecordDecoder::uparam(std::uint32_t index) const
{
    return bytes_.u16(record_.offset + 2ull * (kHeaderWords + index));
}

std::int16_t RecordDecoder::param(std::uint32_t index) const
{
    return static_cast<std::int16_t>(uparam(index));
}

// A color takes two words, but only its first three bytes are used; the fourth is ignored.
Color RecordDecoder::colorAt(std::uint32_t index) const
{
    const std::uint64_t at = record_.offset + 2ull * (kHeaderWords + index);
    return Color{bytes_.u8(at), bytes_.u8(at + 1), bytes_.u8(at + 2)};
}

// Points outside point lists are stored with y before x.
Point RecordDecoder::yxAt(std::uint32_t index) const
{
    return Point{param(index + 1), param(index)};
}

// The record stores bottom, right, top, left, the reverse of the order Rect takes.
Rect RecordDecoder::rectAt(std::uint32_t index) const
{
    return Rect{param(index + 3), param(index + 2), param(index + 1), param(index)};
}

// Point lists store x before y, unlike `yxAt`. The caller must already have checked that `count`
// points fit, as the memory is reserved up front.
std::vector<Point> RecordDecoder::pointsAt(std::uint32_t index, std::uint32_t count)
{
    std::vector<Point> points;
    points.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        points.push_back(Point{param(index + 2 * i), param(index + 2 * i + 1)});
    }
    return points;
}

void RecordDecoder::decode(const RecordSpan &record)
{
    record_ = record;
    // Remembering the size, not an iterator, marks where this record's commands begin even if the
    // vector reallocates.
    const std::size_t before = commands_.size();
    decodeRecord();
    bool withinBudget = work_.chargeRecord();
    for (std::size_t i = before; i < commands_.size(); ++i) {
        // The charge stands on the left of && so that it runs even after the budget is exceeded;
        // swapped, the remaining commands would go uncharged.
        withinBudget = work_.charge(commands_[i]) && withinBudget;
    }
    if (!withinBudget) {
        fail("dibujo demasiado costoso");
    }
}

void RecordDecoder::decodeRecord()
{
    switch (record_.function) {
    case fn::SetBkMode:
    case fn::SetMapMode:
    case fn::SetRop2:
    case fn::SetPolyFillMode:
        decodeMode();
        break;
    case fn::SetBkColor:
        need(5);
        commands_.push_back(SetBkColor{colorAt(0)});
        break;
    case fn::SetWindowOrg:
    case fn::SetWindowExt:
        decodeWindow();
        break;
    case fn::MoveTo:
        need(5);
        commands_.push_back(MoveTo{yxAt(0)});
        break;
    case fn::LineTo:
        need(5);
        commands_.push_back(LineTo{yxAt(0)});
        break;
    case fn::CreatePenIndirect:
        decodeCreatePen();
        break;
    case fn::CreateBrushIndirect:
        decodeCreateBrush();
        break;
    case fn::CreatePatternBrush:
    case fn::DibCreatePatternBrush:
        // Patterns are not drawn: what they would fill stays unfilled.
        createObject(Brush{BrushStyle::Null, {}, Hatch::Horizontal});
        break;
    case fn::CreatePalette:
        // Palettes draw nothing but still take a slot. Skipping them would shift the index of the
        // objects created after them.
        createObject(OtherObject{});
        break;
    case fn::CreateFontIndirect:
        decodeCreateFont();
        break;
    case fn::CreateRegion:
        decodeCreateRegion();
        break;
    case fn::SetTextColor:
    case fn::SetTextAlign:
    case fn::SetTextCharExtra:
        decodeTextState();
        break;
    case fn::TextOut:
        decodeTextOut();
        break;
    case fn::ExtTextOut:
        decodeExtTextOut();
        break;
    case fn::SetViewportOrg:
    case fn::SetViewportExt:
    case fn::OffsetWindowOrg:
    case fn::OffsetViewportOrg:
    case fn::ScaleWindowExt:
    case fn::ScaleViewportExt:
        decodeMapping();
        break;
    case fn::IntersectClipRect:
    case fn::ExcludeClipRect:
    case fn::SelectClipRegion:
    case fn::OffsetClipRgn:
        decodeClip();
        break;
    case fn::FillRegion:
    case fn::FrameRegion:
    case fn::InvertRegion:
    case fn::PaintRegion:
        decodeRegionPaint();
        break;
    case fn::PatBlt:
    case fn::RoundRect:
    case fn::SetPixel:
        decodeAreaPaint();
        break;
    case fn::SelectObject:
    case fn::DeleteObject:
        decodeObjectUse();
        break;
    case fn::Polygon:
    case fn::Polyline:
        decodePoly();
        break;
    case fn::PolyPolygon:
        decodePolyPolygon();
        break;
    case fn::Rectangle:
        need(7);
        commands_.push_back(RectangleShape{rectAt(0)});
        break;
    case fn::Ellipse:
        need(7);
        commands_.push_back(EllipseShape{rectAt(0)});
        break;
    case fn::Arc:
        decodeArc(ArcKind::Arc);
        break;
    case fn::Chord:
        decodeArc(ArcKind::Chord);
        break;
    case fn::Pie:
        decodeArc(ArcKind::Pie);
        break;
    case fn::SaveDc:
        // `saveDepth_` and `savedCharsets_` grow and shrink together, which `decodeRestore` relies
        // on when it indexes the vector.
        if (saveDepth_ == ReaderLimits::maxSaveDepth) {
            fail("demasiados estados guardados");
        }
        ++saveDepth_;
        savedCharsets_.push_back(charset_);
        commands_.push_back(SaveState{});
        break;
    case fn::RestoreDc:
        decodeRestore();
        break;
    default:
        // Unhandled functions add no command, yet `decode` still charges for the record.
        break;
    }
}

void RecordDecoder::decodeMode()
{
    need(4);
    const std::uint16_t mode = uparam(0);
    switch (record_.function) {
    case fn::SetBkMode:
        if (mode != 1 && mode != 2) {
            fail("modo de fondo desconocido");
        }
        commands_.push_back(SetBkTransparent{mode == 1});
        break;
    case fn::SetMapMode:
        if (mode < 1 || mode > 8) {
            fail("modo de mapeo desconocido");
        }
        // The file numbers the modes 1 to 8 and the cast yields 0 to 7, so the order of MapMode's
        // enumerators matters.
        commands_.push_back(SetMapMode{static_cast<MapMode>(mode - 1)});
        break;
    case fn::SetRop2:
        if (mode < 1 || mode > 16) {
            fail("operación de trazado desconocida");
        }
        // The range test admits 1 to 16, and `rasterOpFor` draws the codes it does not list as a
        // plain pen copy: 9 becomes CopyPen.
        commands_.push_back(SetRasterOp{rasterOpFor(mode)});
        break;
    default:
        if (mode != 1 && mode != 2) {
            fail("modo de relleno desconocido");
        }
        commands_.push_back(SetFillRule{mode == 1 ? FillRule::Alternate : FillRule::Winding});
        break;
    }
}

void RecordDecoder::decodeWindow()
{
    need(5);
    const Point value = yxAt(0);
    if (record_.function == fn::SetWindowOrg) {
        commands_.push_back(SetWindowOrg{value});
        return;
    }
    // An origin may be zero, but the window extent is the divisor of the mapping, so neither of
    // its parts may be.
    if (value.x == 0 || value.y == 0) {
        fail("extensión de ventana nula");
    }
    commands_.push_back(SetWindowExt{value});
}

void RecordDecoder::decodeCreatePen()
{
    need(8);
    Pen pen;
    // The width is a two-word point of which only the first word is read, which puts the color at
    // parameter 3. A null reason means the pen is valid.
    if (const char *reason = decodePen(uparam(0), param(1), colorAt(3), pen)) {
        fail(reason);
    }
    createObject(pen);
}

void RecordDecoder::decodeCreateBrush()
{
    need(7);
    Brush brush;
    if (const char *reason = decodeBrush(uparam(0), colorAt(1), uparam(3), brush)) {
        fail(reason);
    }
    createObject(brush);
}

// The create records share this path, so a full table fails the file instead of dropping an object
// that later indices count on.
void RecordDecoder::createObject(const TableObject &object)
{
    if (!objects_.create(object)) {
        fail("tabla de objetos llena");
    }
}

void RecordDecoder::decodeObjectUse()
{
    need(4);
    const std::uint16_t index = uparam(0);
    TableObject object;
    // Deleting frees the slot and leaves `object` untouched, which is why the function returns
    // before looking at its kind.
    const auto found = record_.function == fn::SelectObject ? objects_.find(index, object)
                                                            : objects_.remove(index);
    if (found == ObjectTable::Lookup::OutOfRange) {
        fail("índice de objeto fuera de rango");
    }
    if (found == ObjectTable::Lookup::Free) {
        fail("objeto inexistente");
    }
    if (record_.function != fn::SelectObject) {
        return;
    }
    if (const auto *pen = std::get_if<Pen>(&object)) {
        commands_.push_back(SelectPen{*pen});
    } else if (const auto *brush = std::get_if<Brush>(&object)) {
        commands_.push_back(SelectBrush{*brush});
    } else if (const auto *font = std::get_if<Font>(&object)) {
        // Kept in step with the selected font, so that SaveDc can store it and RestoreDc can bring
        // it back.
        charset_ = font->charset;
        commands_.push_back(SelectFont{*font});
    } else if (const auto *region = std::get_if<Region>(&object)) {
        // Selecting a region makes it the clip, as SELECTCLIPREGION does.
        commands_.push_back(SelectClipRegion{*region});
    }
}

// For records that name an object without selecting it. The result is a copy, independent of later
// changes to the slot.
TableObject RecordDecoder::objectAt(std::uint32_t paramIndex) const
{
    TableObject object;
    const auto found = objects_.find(uparam(paramIndex), object);
    if (found == ObjectTable::Lookup::OutOfRange) {
        fail("índice de objeto fuera de rango");
    }
    if (found == ObjectTable::Lookup::Free) {
        fail("objeto inexistente");
    }
    return object;
}

Region RecordDecoder::regionAt(std::uint32_t paramIndex) const
{
    const TableObject object = objectAt(paramIndex);
    const auto *region = std::get_if<Region>(&object);
    if (!region) {
        fail("el objeto no es una región");
    }
    return *region;
}

Brush RecordDecoder::brushAt(std::uint32_t paramIndex) const
{
    const TableObject object = objectAt(paramIndex);
    const auto *brush = std::get_if<Brush>(&object);
    if (!brush) {
        fail("el objeto no es un pincel");
    }
    return *brush;
}

void RecordDecoder::decodePoly()
{
    need(4);
    const std::uint16_t count = uparam(0);
    // Three header words, the count and two words per point: 3 points need 10 words. This is
    // tested before the short-list exit, so an oversized count fails.
    if (4ull + 2ull * count > record_.words) {
        fail("número de puntos inválido");
    }
    if (count < 2) {
        // Draws nothing; other readers pass over it, and so do we.
        return;
    }
    auto points = pointsAt(1, count);
    if (record_.function == fn::Polygon) {
        commands_.push_back(Polygon{std::move(points)});
    } else {
        commands_.push_back(Polyline{std::move(points)});
    }
}

void RecordDecoder::decodePolyPolygon()
{
    need(4);
    const std::uint16_t polygons = uparam(0);
    // The list of counts must fit before it is read. Zero polygons is an error here, as is a
    // polygon under two points, although `decodePoly` lets such a short list pass.
    if (polygons == 0 || 4ull + polygons > record_.words) {
        fail("número de polígonos inválido");
    }
    // Kept in 64 bits because the doubled total can exceed 32: 65535 polygons of 65535 points
    // would.
    std::uint64_t total = 0;
    for (std::uint32_t i = 0; i < polygons; ++i) {
        const std::uint16_t count = uparam(1 + i);
        if (count < 2) {
            fail("número de puntos inválido");
        }
        total += count;
    }
    // The combined size is proven before any point is read or memory reserved for it.
    if (4ull + polygons + 2ull * total > record_.words) {
        fail("número de puntos inválido");
    }
    PolyPolygon shape;
    shape.polygons.reserve(polygons);
    // Points follow the counts. For polygons of 3 and 4 points, the counts are at 1 and 2, the
    // first points start at 3 and the second at 9, and the record needs 20 words.
    std::uint32_t next = 1 + polygons;
    for (std::uint32_t i = 0; i < polygons; ++i) {
        const std::uint16_t count = uparam(1 + i);
        shape.polygons.push_back(pointsAt(next, count));
        next += 2u * count;
    }
    commands_.push_back(std::move(shape));
}

void RecordDecoder::decodeArc(ArcKind kind)
{
    need(11);
    // The two points come ahead of the rectangle in the record and are passed on in reverse order.
    commands_.push_back(ArcShape{kind, rectAt(4), yxAt(2), yxAt(0)});
}

void RecordDecoder::decodeRestore()
{
    need(4);
    const int which = param(0);
    // Negative counts back from the newest state, positive names a state by
    // its depth from the oldest (1).
    const int pops = which < 0 ? -which : saveDepth_ - which + 1;
    // At depth 3, -1 pops one state, 1 pops three and 3 pops one; 4 gives zero pops and is
    // refused, as is -4.
    if (which == 0 || pops < 1 || pops > saveDepth_) {
        fail("estado guardado inexistente");
    }
    saveDepth_ -= pops;
    // The oldest popped state holds the character set to return to, so it is read before the
    // resize discards it. With A, B, C saved and two pops, B is restored and A stays saved.
    charset_ = savedCharsets_[savedCharsets_.size() - std::size_t(pops)];
    savedCharsets_.resize(savedCharsets_.size() - std::size_t(pops));
    commands_.push_back(RestoreState{pops});
}

} // namespace nubario::platform::wmf
