// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "picture/wmf_record_decoder.h"

#include "picture/wmf_functions.h"
#include "picture/wmf_object_records.h"
#include "picture/wmf_reader.h"

#include <algorithm>

namespace nubario::picture::wmf {
namespace {

// Whether a command leaves marks on the target, rather than setting state.
struct Paints {
    // These exact overloads win over the template at the end of the list, so a command type named
    // here counts as painting.
    bool operator()(const LineTo &) const { return true; }
    bool operator()(const Polyline &) const { return true; }
    bool operator()(const Polygon &) const { return true; }
    bool operator()(const PolyPolygon &) const { return true; }
    bool operator()(const RectangleShape &) const { return true; }
    bool operator()(const EllipseShape &) const { return true; }
    bool operator()(const ArcShape &) const { return true; }
    bool operator()(const RoundRectShape &) const { return true; }
    bool operator()(const TextShape &) const { return true; }
    bool operator()(const FillRegion &) const { return true; }
    bool operator()(const FrameRegion &) const { return true; }
    bool operator()(const InvertRegion &) const { return true; }
    bool operator()(const PaintRegion &) const { return true; }
    bool operator()(const PatBlt &) const { return true; }
    bool operator()(const DrawBitmap &) const { return true; }
    bool operator()(const SetPixel &) const { return true; }
    bool operator()(const FloodFill &) const { return true; }
    // Catches the command types with no overload above. A new painting command must get its own
    // overload, or it lands here and decode() lets it through after an out-of-range object index.
    template <typename State> bool operator()(const State &) const { return false; }
};

// Visits the variant with Paints, which picks the overload by the type the command holds.
bool paints(const Command &command)
{
    return std::visit(Paints{}, command);
}

// The fewest words each record needs, its 3-word header included, checked
// before it is read; a record whose size depends on its fields checks the
// rest itself, as do the text records.
struct MinimumSize {
    // The function number as the record states it, compared whole with RecordSpan::function.
    std::uint16_t function;
    // Counted in 16-bit words like RecordSpan::words, so the two compare directly.
    std::uint32_t words;
};

// An entry is 3 header words plus the parameters its handler reads without a check of its own:
// LineTo reads one point, 3 + 2 = 5, and Arc a rectangle and two points, 3 + 4 + 2 + 2 = 11. A
// handler that starts reading a further parameter needs its entry raised too, because param() and
// its relatives do not compare the index with the record's size.
constexpr MinimumSize kMinimumSizes[] = {
    {.function = fn::SetBkMode, .words = 4},
    {.function = fn::SetMapMode, .words = 4},
    {.function = fn::SetRop2, .words = 4},
    {.function = fn::SetPolyFillMode, .words = 4},
    {.function = fn::SetStretchBltMode, .words = 4},
    {.function = fn::SetBkColor, .words = 5},
    {.function = fn::SetWindowOrg, .words = 5},
    {.function = fn::SetWindowExt, .words = 5},
    {.function = fn::SetViewportOrg, .words = 5},
    {.function = fn::SetViewportExt, .words = 5},
    {.function = fn::OffsetWindowOrg, .words = 5},
    {.function = fn::OffsetViewportOrg, .words = 5},
    {.function = fn::ScaleWindowExt, .words = 7},
    {.function = fn::ScaleViewportExt, .words = 7},
    {.function = fn::MoveTo, .words = 5},
    {.function = fn::LineTo, .words = 5},
    {.function = fn::CreatePenIndirect, .words = 8},
    {.function = fn::CreateBrushIndirect, .words = 7},
    // The device bitmap's fields, a pointer's room and 18 reserved bytes.
    {.function = fn::CreatePatternBrush, .words = 19},
    {.function = fn::DibCreatePatternBrush, .words = 5},
    {.function = fn::CreatePalette, .words = 5},
    {.function = fn::SelectPalette, .words = 4},
    {.function = fn::SetPalEntries, .words = 5},
    {.function = fn::AnimatePalette, .words = 5},
    {.function = fn::ResizePalette, .words = 4},
    // The bare rectangle form; the full one is longer.
    {.function = fn::CreateRegion, .words = 7},
    {.function = fn::SelectObject, .words = 4},
    {.function = fn::DeleteObject, .words = 4},
    {.function = fn::IntersectClipRect, .words = 7},
    {.function = fn::ExcludeClipRect, .words = 7},
    {.function = fn::OffsetClipRgn, .words = 5},
    {.function = fn::SelectClipRegion, .words = 4},
    {.function = fn::FillRegion, .words = 5},
    {.function = fn::FrameRegion, .words = 7},
    {.function = fn::InvertRegion, .words = 4},
    {.function = fn::PaintRegion, .words = 4},
    {.function = fn::PatBlt, .words = 9},
    {.function = fn::RoundRect, .words = 9},
    {.function = fn::SetPixel, .words = 7},
    {.function = fn::FloodFill, .words = 7},
    {.function = fn::ExtFloodFill, .words = 8},
    // The blits in their form with a bitmap, up to the bitmap's start; the
    // form without one is checked once it is told apart.
    {.function = fn::StretchDib, .words = 14},
    {.function = fn::DibStretchBlt, .words = 13},
    {.function = fn::StretchBlt, .words = 13},
    {.function = fn::DibBitBlt, .words = 11},
    {.function = fn::BitBlt, .words = 11},
    {.function = fn::Polygon, .words = 4},
    {.function = fn::Polyline, .words = 4},
    {.function = fn::PolyPolygon, .words = 4},
    {.function = fn::Rectangle, .words = 7},
    {.function = fn::Ellipse, .words = 7},
    {.function = fn::Arc, .words = 11},
    {.function = fn::Chord, .words = 11},
    {.function = fn::Pie, .words = 11},
    {.function = fn::RestoreDc, .words = 4},
};

// Searches the table in order and gives the first match. A function that is not listed yields 0,
// which no record falls short of: the text records then test their own size, SaveDc reads no
// parameters, and unknown functions go on to be skipped.
std::uint32_t minimumWords(std::uint16_t function)
{
    // A pointer into the constant table, or its end when nothing matched; the end must not be
    // dereferenced, hence the test below.
    const auto *found =
        std::find_if(std::begin(kMinimumSizes), std::end(kMinimumSizes),
                     [function](const MinimumSize &m) { return m.function == function; });
    return found == std::end(kMinimumSizes) ? 0 : found->words;
}

} // namespace

// Keeps references to the bytes and the command list, so both must outlive the decoder; the caller
// owns them. Decoded commands are appended to that list as records come in.
RecordDecoder::RecordDecoder(const ByteView &bytes, std::uint16_t objectSlots, double frameWidth,
                             double unitsPerInch, std::vector<Command> &commands)
    : bytes_(bytes), objects_(objectSlots), work_(frameWidth, unitsPerInch), commands_(commands)
{
}

// Pairs the reason with the current record's first byte, so it must be called while record_ is
// still the record at fault.
PictureError RecordDecoder::fail(std::string reason) const
{
    return PictureError{std::move(reason), record_.offset};
}

// Shared by the table check in decode() and by the handlers that measure their own record.
PictureError RecordDecoder::tooShort() const
{
    return fail("registro demasiado corto para sus datos");
}

// Appends one command and reports success, which lets a handler end with a single return. The
// budget is not looked at here: decode() charges whatever was appended once the handler is done.
Status RecordDecoder::push(Command command)
{
    commands_.push_back(std::move(command));
    return kOk;
}

// Index 0 is the first word after the header, at byte 6 of the record; index 2 is at byte 10. The
// caller must already know that the record reaches that far. The 2ull makes the byte offset a
// 64-bit sum.
std::uint16_t RecordDecoder::uparam(std::uint32_t index) const
{
    return bytes_.u16(record_.offset + 2ull * (kHeaderWords + index));
}

// The same word read as signed, for coordinates, extents and counts that may be negative: 0xFFFF
// gives -1.
std::int16_t RecordDecoder::param(std::uint32_t index) const
{
    return static_cast<std::int16_t>(uparam(index));
}

// Takes red, green and blue from three successive bytes. The colour fills two words, so the fourth
// byte is passed over and the next field is at index + 2.
Color RecordDecoder::colorAt(std::uint32_t index) const
{
    const std::uint64_t at = record_.offset + 2ull * (kHeaderWords + index);
    return Color{bytes_.u8(at), bytes_.u8(at + 1), bytes_.u8(at + 2)};
}

// Single points are stored y first, so the words 10, 20 become x 20, y 10. Point lists are the
// other way round; see pointsAt().
Point RecordDecoder::yxAt(std::uint32_t index) const
{
    return Point{param(index + 1), param(index)};
}

// Rectangles are stored backwards, as bottom, right, top, left: the words 100, 200, 10, 20 become
// left 20, top 10, right 200, bottom 100.
Rect RecordDecoder::rectAt(std::uint32_t index) const
{
    return Rect{param(index + 3), param(index + 2), param(index + 1), param(index)};
}

// Reads x before y, unlike yxAt(), and takes 2 * count words from index on. The callers compare
// the count with the record's size first, which also bounds the memory reserved here.
std::vector<Point> RecordDecoder::pointsAt(std::uint32_t index, std::uint32_t count) const
{
    std::vector<Point> points;
    points.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        points.push_back(Point{param(index + 2 * i), param(index + 2 * i + 1)});
    }
    return points;
}

// Runs one record through four steps: size check, handler, the check on a pending out-of-range
// index, and the work budget. Records must come in file order, since the object table, the saved
// states and the selected font carry over from one to the next.
Status RecordDecoder::decode(const RecordSpan &record)
{
    // Set before anything else, because the parameter readers and fail() work from record_.
    record_ = record;
    if (record_.words < minimumWords(record_.function)) {
        return tooShort();
    }
    // Marks where this record's commands will start, so that the two checks below look at the new
    // ones alone.
    const std::size_t before = commands_.size();
    if (Status decoded = decodeRecord(); !decoded) {
        return decoded;
    }
    // Tested after decoding, because a record may be of a painting kind and still append nothing,
    // such as a polygon of one point. Such a record does not bring up the pending error.
    if (pastTable_ && std::any_of(commands_.begin() + std::ptrdiff_t(before), commands_.end(),
                                  [](const Command &command) { return paints(command); })) {
        // Carries the offset of the record with the bad index, not of the one that draws.
        return *pastTable_;
    }
    // The flat charge applies to skipped records too, so a long run of records that do nothing
    // still uses up the budget.
    bool withinBudget = work_.chargeRecord();
    for (std::size_t i = before; i < commands_.size(); ++i) {
        // The charge stands on the left of the && so that it runs even when the budget is already
        // gone. The meter also follows pens, extents and saved states through these calls, so it
        // has to see the commands in order.
        withinBudget = work_.charge(commands_[i]) && withinBudget;
    }
    if (!withinBudget) {
        return fail("dibujo demasiado costoso");
    }
    return kOk;
}

// Picks the handler by function number. Related records share one handler, which looks at
// record_.function again to tell them apart, so a case added to a group here needs a branch there
// as well: several handlers treat their last member as the default.
Status RecordDecoder::decodeRecord()
{
    switch (record_.function) {
    case fn::SetBkMode:
    case fn::SetMapMode:
    case fn::SetRop2:
    case fn::SetPolyFillMode:
        return decodeMode();
    case fn::SetBkColor:
        return push(SetBkColor{colorAt(0)});
    case fn::SetWindowOrg:
    case fn::SetWindowExt:
        return decodeWindow();
    case fn::MoveTo:
        return push(MoveTo{yxAt(0)});
    case fn::LineTo:
        return push(LineTo{yxAt(0)});
    case fn::CreatePenIndirect:
        return decodeCreatePen();
    case fn::CreateBrushIndirect:
        return decodeCreateBrush();
    case fn::CreatePatternBrush:
        return decodePatternBrush();
    case fn::DibCreatePatternBrush:
        return decodeDibPatternBrush();
    case fn::CreatePalette:
        return decodeCreatePalette();
    case fn::SelectPalette:
        return decodeSelectPalette();
    case fn::SetPalEntries:
    case fn::AnimatePalette:
    case fn::ResizePalette:
        return decodePaletteChange();
    case fn::SetStretchBltMode:
        return decodeStretchMode();
    case fn::CreateFontIndirect:
        return decodeCreateFont();
    case fn::CreateRegion:
        return decodeCreateRegion();
    case fn::SetTextColor:
    case fn::SetTextAlign:
    case fn::SetTextCharExtra:
        return decodeTextState();
    case fn::TextOut:
        return decodeTextOut();
    case fn::ExtTextOut:
        return decodeExtTextOut();
    case fn::SetViewportOrg:
    case fn::SetViewportExt:
    case fn::OffsetWindowOrg:
    case fn::OffsetViewportOrg:
    case fn::ScaleWindowExt:
    case fn::ScaleViewportExt:
        return decodeMapping();
    case fn::IntersectClipRect:
    case fn::ExcludeClipRect:
    case fn::SelectClipRegion:
    case fn::OffsetClipRgn:
        return decodeClip();
    case fn::FillRegion:
    case fn::FrameRegion:
    case fn::InvertRegion:
    case fn::PaintRegion:
        return decodeRegionPaint();
    case fn::PatBlt:
    case fn::RoundRect:
    case fn::SetPixel:
    case fn::FloodFill:
    case fn::ExtFloodFill:
        return decodeAreaPaint();
    case fn::StretchDib:
    case fn::DibStretchBlt:
    case fn::DibBitBlt:
    case fn::BitBlt:
    case fn::StretchBlt:
        return decodeBitmapBlit();
    case fn::SelectObject:
    case fn::DeleteObject:
        return decodeObjectUse();
    case fn::Polygon:
    case fn::Polyline:
        return decodePoly();
    case fn::PolyPolygon:
        return decodePolyPolygon();
    case fn::Rectangle:
        return push(RectangleShape{rectAt(0)});
    case fn::Ellipse:
        return push(EllipseShape{rectAt(0)});
    case fn::Arc:
        return decodeArc(ArcKind::Arc);
    case fn::Chord:
        return decodeArc(ArcKind::Chord);
    case fn::Pie:
        return decodeArc(ArcKind::Pie);
    case fn::SaveDc:
        return decodeSave();
    case fn::RestoreDc:
        return decodeRestore();
    default:
        // A function with no case is passed over without error and appends no command.
        return kOk;
    }
}

// These four records hold a single word each, and a value outside the known range fails the record
// before it can be cast to an enum.
Status RecordDecoder::decodeMode()
{
    const std::uint16_t mode = uparam(0);
    switch (record_.function) {
    case fn::SetBkMode:
        if (mode != 1 && mode != 2) {
            return fail("modo de fondo desconocido");
        }
        // Mode 1 is transparent and 2 opaque, reduced to one flag.
        return push(SetBkTransparent{mode == 1});
    case fn::SetMapMode:
        if (mode < 1 || mode > 8) {
            return fail("modo de mapeo desconocido");
        }
        // The file counts modes from 1 and the enum from 0, so 1 to 8 become 0 to 7.
        return push(SetMapMode{static_cast<MapMode>(mode - 1)});
    case fn::SetRop2:
        if (mode < int(RasterOp::Black) || mode > int(RasterOp::White)) {
            return fail("operación de trazado desconocida");
        }
        // No shift here: the file's numbers are the enum's own, from Black to White.
        return push(SetRasterOp{static_cast<RasterOp>(mode)});
    default:
        // Reached by SetPolyFillMode, the one function of the group without a case above.
        if (mode != 1 && mode != 2) {
            return fail("modo de relleno desconocido");
        }
        return push(SetFillRule{mode == 1 ? FillRule::Alternate : FillRule::Winding});
    }
}

Status RecordDecoder::decodeWindow()
{
    const Point value = yxAt(0);
    if (record_.function == fn::SetWindowOrg) {
        return push(SetWindowOrg{value});
    }
    // A zero on either axis is refused, while a negative extent passes. An origin may hold zeros
    // and has returned already.
    if (value.x == 0 || value.y == 0) {
        return fail("extensión de ventana nula");
    }
    return push(SetWindowExt{value});
}

Status RecordDecoder::decodeCreatePen()
{
    // The width is the x of a stored point. Its y, parameter 2, is not read, which is why the
    // colour starts at 3.
    const Result<Pen> pen = decodePen(uparam(0), param(1), colorAt(3));
    if (!pen) {
        // Takes over the reason alone, so that the error gets this record's offset.
        return fail(pen.error().reason);
    }
    return createObject(pen.value());
}

Status RecordDecoder::decodeCreateBrush()
{
    // The style is followed by two words of colour, which puts the last field at 3.
    const Result<Brush> brush = decodeBrush(uparam(0), colorAt(1), uparam(3));
    if (!brush) {
        return fail(brush.error().reason);
    }
    return createObject(brush.value());
}

// Puts the object into the table, which picks the slot. Later records name objects by slot number,
// so a creating record that took no slot would shift the numbers that follow it.
Status RecordDecoder::createObject(const TableObject &object)
{
    if (const Status created = objects_.create(object); !created) {
        return fail(created.error().reason);
    }
    return kOk;
}

Status RecordDecoder::decodeObjectUse()
{
    const std::uint16_t index = uparam(0);
    // A writer's count off by one: GDI fails the call and plays on, which
    // changes nothing unless something is drawn later.
    if (!objects_.holdsSlot(index)) {
        // Kept rather than returned; decode() hands it out once a later record paints. Another bad
        // index replaces it, so the latest one is reported.
        pastTable_ = fail("índice de objeto fuera de rango");
        return kOk;
    }
    if (record_.function != fn::SelectObject) {
        // Removing comes first, so a slot that cannot be removed fails the record before any
        // palette link is touched.
        if (const Status removed = objects_.remove(index); !removed) {
            return fail(removed.error().reason);
        }
        // A deleted palette stays selected as it was, no longer tied to a
        // slot another object may take.
        const auto untie = [index](ReadState &state) {
            if (state.paletteSlot == index) {
                state.paletteSlot.reset();
            }
        };
        untie(read_);
        // The saved states are treated too, or a later RestoreDc would bring back a link to a slot
        // that may by then hold something else.
        std::for_each(savedReads_.begin(), savedReads_.end(), untie);
        return kOk;
    }
    // The slot number is within the table, but it may hold no live object, and that fails.
    const Result<TableObject> object = objects_.find(index);
    if (!object) {
        return fail(object.error().reason);
    }
    if (const auto *pen = std::get_if<Pen>(&object.value())) {
        return push(SelectPen{*pen});
    }
    if (const auto *brush = std::get_if<Brush>(&object.value())) {
        return push(SelectBrush{*brush});
    }
    if (const auto *font = std::get_if<Font>(&object.value())) {
        // The charset and encoding are kept for textAt(), which needs them to turn the bytes of
        // later text records into Unicode.
        read_.charset = font->charset;
        read_.encoding = font->encoding;
        return push(SelectFont{*font});
    }
    if (const auto *region = std::get_if<Region>(&object.value())) {
        // Selecting a region makes it the clip, as SELECTCLIPREGION does.
        return push(SelectClipRegion{*region});
    }
    // A palette is selected by SELECTPALETTE only.
    return kOk;
}

// The index is a parameter position, not a slot: the word found there is the slot number.
Result<TableObject> RecordDecoder::objectAt(std::uint32_t paramIndex) const
{
    Result<TableObject> object = objects_.find(uparam(paramIndex));
    if (!object) {
        return fail(object.error().reason);
    }
    return object;
}

// Resolves the slot and then insists on the type: a live pen or brush in that slot is an error
// here, where decodeObjectUse() would accept it.
Result<Region> RecordDecoder::regionAt(std::uint32_t paramIndex) const
{
    const Result<TableObject> object = objectAt(paramIndex);
    if (!object) {
        return object.error();
    }
    const auto *region = std::get_if<Region>(&object.value());
    if (!region) {
        return fail("el objeto no es una región");
    }
    // Returned as a copy, since the pointer leads into the local result.
    return *region;
}

Result<Brush> RecordDecoder::brushAt(std::uint32_t paramIndex) const
{
    const Result<TableObject> object = objectAt(paramIndex);
    if (!object) {
        return object.error();
    }
    const auto *brush = std::get_if<Brush>(&object.value());
    if (!brush) {
        return fail("el objeto no es un pincel");
    }
    return *brush;
}

Status RecordDecoder::decodePoly()
{
    const std::uint16_t count = uparam(0);
    // Three header words, the count and two words per point: 3 points need 4 + 6 = 10 words. It
    // comes before the test for short lists, so a count of 1 in a record too small for it still
    // fails.
    if (4ull + 2ull * count > record_.words) {
        return fail("número de puntos inválido");
    }
    if (count < 2) {
        // Draws nothing; other readers pass over it, and so do we.
        return kOk;
    }
    std::vector<Point> points = pointsAt(1, count);
    if (record_.function == fn::Polygon) {
        return push(Polygon{std::move(points)});
    }
    return push(Polyline{std::move(points)});
}

// The record holds the number of polygons, then their point counts, then the points of one polygon
// after another. Two passes over the counts check them first and build the shape afterwards, so
// nothing is reserved for a record that turns out too short.
Status RecordDecoder::decodePolyPolygon()
{
    const std::uint16_t polygons = uparam(0);
    // Makes sure that the list of counts lies inside the record before the loop reads it.
    if (polygons == 0 || 4ull + polygons > record_.words) {
        return fail("número de polígonos inválido");
    }
    std::uint64_t total = 0;
    for (std::uint32_t i = 0; i < polygons; ++i) {
        const std::uint16_t count = uparam(1 + i);
        // Stricter than decodePoly(): one polygon with fewer than 2 points fails the whole record.
        if (count < 2) {
            return fail("número de puntos inválido");
        }
        total += count;
    }
    // For polygons of 3 and 4 points this asks for 4 + 2 + 14 = 20 words. The sum is 64 bits wide,
    // because the doubled total can exceed 32 bits.
    if (4ull + polygons + 2ull * total > record_.words) {
        return fail("número de puntos inválido");
    }
    PolyPolygon shape;
    shape.polygons.reserve(polygons);
    // The first point follows the count and the list of counts. With polygons of 3 and 4 points it
    // starts at parameter 3, then moves to 9 and ends at 17.
    std::uint32_t next = 1 + polygons;
    for (std::uint32_t i = 0; i < polygons; ++i) {
        const std::uint16_t count = uparam(1 + i);
        shape.polygons.push_back(pointsAt(next, count));
        next += 2u * count;
    }
    return push(std::move(shape));
}

Status RecordDecoder::decodeArc(ArcKind kind)
{
    // Stored backwards like the other shapes: two points come first, at 0 and 2, and the bounding
    // rectangle last, at 4.
    return push(ArcShape{kind, rectAt(4), yxAt(2), yxAt(0)});
}

Status RecordDecoder::decodeSave()
{
    // Refused before anything changes; the limit also bounds the memory held by savedReads_.
    if (saveDepth_ == ReaderLimits::maxSaveDepth) {
        return fail("demasiados estados guardados");
    }
    ++saveDepth_;
    // Depth and list grow together and shrink together in decodeRestore(), which relies on the two
    // being equal. The current state stays in force after the save.
    savedReads_.push_back(read_);
    return push(SaveState{});
}

Status RecordDecoder::decodeRestore()
{
    const int which = param(0);
    // Negative counts back from the newest state, positive names a state by
    // its depth from the oldest (1).
    const int pops = which < 0 ? -which : saveDepth_ - which + 1;
    // With 3 states saved, -1 gives 1 pop, 3 gives 1 and 1 gives 3, while 4 gives 0 and -4 gives
    // 4, which both fail. Past this test the index below is within the list.
    if (which == 0 || pops < 1 || pops > saveDepth_) {
        return fail("estado guardado inexistente");
    }
    saveDepth_ -= pops;
    // Takes the state reached by the pops, with 2 pops of 3 the middle one. It must be moved out
    // before the erase, which drops it together with the newer ones.
    read_ = std::move(savedReads_[savedReads_.size() - std::size_t(pops)]);
    savedReads_.erase(savedReads_.end() - pops, savedReads_.end());
    // Passes on the number of pops rather than the file's value, so the work meter can drop as
    // many of its own saved states.
    return push(RestoreState{pops});
}

} // namespace nubario::picture::wmf
