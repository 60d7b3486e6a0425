// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/byte_view.h"
#include "picture/picture_result.h"
#include "picture/wmf_charset.h"
#include "picture/wmf_document.h"
#include "picture/wmf_object_table.h"
#include "picture/wmf_palette.h"
#include "picture/wmf_work_meter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nubario::picture::wmf {

// Where one record lies: `offset` is its first byte, `words` its declared
// size, already known to be at least 3 and to end inside the file.
struct RecordSpan {
    std::uint64_t offset = 0;
    std::uint32_t words = 0;
    std::uint16_t function = 0;
};

// Turns drawing and state records into checked commands, tracking the object
// table and the save depth that later records are checked against.
class RecordDecoder {
public:
    // `frameWidth`: the placeable box's width, 0 without one, at
    // `unitsPerInch`.
    RecordDecoder(const ByteView &bytes, std::uint16_t objectSlots, double frameWidth,
                  double unitsPerInch, std::vector<Command> &commands);

    // Fails with the reason at the record's first byte; records it does not
    // play are skipped, except that object-creating ones still take their
    // slot. A record that takes the drawing past the work budget fails too.
    Status decode(const RecordSpan &record);

private:
    static constexpr std::uint32_t kHeaderWords = 3;

    Status decodeRecord();
    // Whether the record holds at least `words` words, its header included.
    bool fits(std::uint32_t words) const { return record_.words >= words; }
    PictureError fail(std::string reason) const;
    PictureError tooShort() const;
    std::int16_t param(std::uint32_t index) const;
    std::uint16_t uparam(std::uint32_t index) const;
    Color colorAt(std::uint32_t index) const;
    Point yxAt(std::uint32_t index) const;
    Rect rectAt(std::uint32_t index) const;
    std::vector<Point> pointsAt(std::uint32_t index, std::uint32_t count) const;
    // Resolves a table index to a live object, failing on any other.
    Result<TableObject> objectAt(std::uint32_t paramIndex) const;
    Result<Region> regionAt(std::uint32_t paramIndex) const;
    Result<Brush> brushAt(std::uint32_t paramIndex) const;

    Status decodeMode();
    Status decodeWindow();
    Status decodeCreatePen();
    Status decodeCreateBrush();
    Status decodeObjectUse();
    Status decodePoly();
    Status decodePolyPolygon();
    Status decodeArc(ArcKind kind);
    Status decodeRestore();
    Status decodeSave();
    Status createObject(const TableObject &object);
    Status push(Command command);

    // Text: wmf_text_records.cpp.
    Status decodeCreateFont();
    Status decodeTextState();
    Status decodeTextOut();
    Status decodeExtTextOut();
    std::string bytesAt(std::uint32_t index, std::uint16_t count) const;
    // Decodes the record's text, charging each code page it opens.
    Result<std::u16string> textAt(std::uint32_t index, std::uint16_t count);

    // Mapping, clipping, regions and the other painting records:
    // wmf_area_records.cpp.
    Status decodeMapping();
    Status decodeClip();
    Status decodeCreateRegion();
    Region bareRegion() const;
    Status decodeRegionPaint();
    Status decodeAreaPaint();

    // Embedded bitmaps and the stretch mode: wmf_bitmap_records.cpp.
    Status decodeBitmapBlit();
    Status decodeStretchMode();
    // A DIB at `at` to the record's end, its colour table of RGB entries or
    // (`paletteIndices`) of indices into the selected palette.
    Result<bmp::DecodedBitmap> dibAt(std::uint64_t at, bool paletteIndices) const;

    // Palettes and the pattern brushes: wmf_palette_records.cpp.
    Status decodeCreatePalette();
    Status decodeSelectPalette();
    Status decodePaletteChange();
    Status decodePatternBrush();
    Status decodeDibPatternBrush();
    Status createPatternBrush(Result<bmp::DecodedBitmap> pattern, bool monochrome);
    // Charges the pixels a record decodes without drawing them yet.
    Status chargePixels(std::uint64_t pixels);

    const ByteView &bytes_;
    ObjectTable objects_;
    WorkMeter work_;
    std::vector<Command> &commands_;
    RecordSpan record_;
    // A SELECTOBJECT or DELETEOBJECT past the table, skipped as long as
    // nothing is drawn after it: the reason it is refused with then.
    std::optional<PictureError> pastTable_;
    int saveDepth_ = 0;
    // What decides how later records read, saved with the state: the
    // selected font's character set and encoding, the selected palette and
    // its slot.
    struct ReadState {
        std::uint8_t charset = 0;
        TextEncoding encoding = TextEncoding::CodePage;
        Palette palette = defaultPalette();
        std::optional<std::uint16_t> paletteSlot;
    };
    ReadState read_;
    TextDecoder text_;
    std::vector<ReadState> savedReads_;
};

} // namespace nubario::picture::wmf
