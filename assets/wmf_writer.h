// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "shapes.h"

#include "picture/wmf_functions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace nubario::assets {

namespace fn = picture::wmf::fn;

// Writes an ordinary placeable metafile: records appended in order, the
// header's object count, file size and largest record filled in from them,
// the placeable checksum computed.
class WmfWriter {
public:
    // The placeable box is (0, 0)-(width, height) logical units.
    WmfWriter(std::int16_t width, std::int16_t height, std::uint16_t unitsPerInch);

    void setWindow(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height);
    void setMapMode(std::uint16_t mode);
    void setBkMode(std::uint16_t mode);
    void setBkColor(std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void setPolyFillMode(std::uint16_t mode);
    void setRop2(std::uint16_t rop);
    // Each create returns the object's table index.
    std::uint16_t createPen(std::uint16_t style, std::int16_t width, std::uint8_t r, std::uint8_t g,
                            std::uint8_t b);
    std::uint16_t createBrush(std::uint16_t style, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                              std::uint16_t hatch = 0);
    void selectObject(std::uint16_t index);
    void deleteObject(std::uint16_t index);
    void moveTo(std::int16_t x, std::int16_t y);
    void lineTo(std::int16_t x, std::int16_t y);
    void polygon(const std::vector<Vec> &points);
    void polyline(const std::vector<Vec> &points);
    void polyPolygon(const std::vector<std::vector<Vec>> &polygons);
    void rectangle(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom);
    void ellipse(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom);
    // function: fn::Arc, fn::Chord or fn::Pie.
    void arc(std::uint16_t function, std::int16_t left, std::int16_t top, std::int16_t right,
             std::int16_t bottom, Vec start, Vec end);
    void saveDc();
    void restoreDc(std::int16_t which);
    // A record this writer does not interpret, kept so readers must skip it.
    void raw(std::uint16_t function, const std::vector<std::uint16_t> &params);
    // The same for an object-creating record (a font, a palette): it still
    // takes a table slot.
    std::uint16_t rawObject(std::uint16_t function, const std::vector<std::uint16_t> &params);

    // A font: height in logical units (negative: the em height), weight
    // 100-900, the character set, the face name in its code page.
    std::uint16_t createFont(std::int16_t height, std::uint16_t weight, bool italic,
                             std::uint8_t charset, const std::string &face);
    // Text bytes in the selected font's code page.
    void textOut(std::int16_t x, std::int16_t y, const std::string &text);
    // `rect` is empty or left, top, right, bottom; `dx` empty or one per byte.
    void extTextOut(std::int16_t x, std::int16_t y, std::uint16_t options,
                    const std::vector<std::int16_t> &rect, const std::string &text,
                    const std::vector<std::int16_t> &dx);
    // Each band: top, bottom, then left/right pairs.
    std::uint16_t createRegion(const std::vector<std::vector<std::int16_t>> &bands);

    // The file, with the placeable header or without.
    std::string bytes(bool placeable = true) const;

private:
    void appendBody(std::string &out) const;
    void record(std::uint16_t function, const std::vector<std::uint16_t> &params);
    std::uint16_t takeSlot();

    std::int16_t width_;
    std::int16_t height_;
    std::uint16_t unitsPerInch_;
    std::vector<std::uint16_t> records_;
    std::uint32_t largestRecord_ = 3;
    std::vector<bool> slots_;
};

} // namespace nubario::assets
