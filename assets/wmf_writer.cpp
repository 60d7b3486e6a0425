// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "wmf_writer.h"

#include "picture/little_endian.h"

#include <cmath>

namespace nubario::assets {
namespace {

using picture::put16;
using picture::put32;

// Builds a Windows metafile in memory as 16-bit words and turns it into bytes on request. Drawing
// and state calls go through record, which puts a size and function number before the parameters
// and appends them to one shared list, so call order is playback order. Calls that create an
// object also take an index from a shared table, for selectObject and deleteObject to use. bytes
// writes headers computed from that list and table, then the words. Signed values keep their bit
// pattern, so -1 is stored as 0xFFFF.
std::uint16_t word(std::int16_t value)
{
    return std::uint16_t(value);
}

std::uint16_t coord(double value)
{
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3. The narrowing does not
    // clamp, so points must lie within -32768 to 32767.
    return word(std::int16_t(std::lround(value)));
}

void appendPoints(std::vector<std::uint16_t> &params, const std::vector<Vec> &points)
{
    for (const Vec &p : points) {
        params.push_back(coord(p.x));
        params.push_back(coord(p.y));
    }
}

// Text bytes two to a word, low byte first, padded to a whole word.
void appendText(std::vector<std::uint16_t> &params, const std::string &text)
{
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const auto low = static_cast<unsigned char>(text[i]);
        const auto high = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        // "abc" gives 0x6261 and 0x0063; the zero high byte of the last word is the padding.
        params.push_back(std::uint16_t(low | high << 8));
    }
}

} // namespace

WmfWriter::WmfWriter(std::int16_t width, std::int16_t height, std::uint16_t unitsPerInch)
    : width_(width), height_(height), unitsPerInch_(unitsPerInch)
{
}

void WmfWriter::record(std::uint16_t function, const std::vector<std::uint16_t> &params)
{
    // Sizes count 16-bit words and include the record's own two size words and function word. One
    // parameter makes a size of 4, stored as 4, 0, function, parameter.
    const auto size = std::uint32_t(3 + params.size());
    records_.push_back(std::uint16_t(size & 0xFFFF));
    records_.push_back(std::uint16_t(size >> 16));
    records_.push_back(function);
    records_.insert(records_.end(), params.begin(), params.end());
    largestRecord_ = std::max(largestRecord_, size);
}

std::uint16_t WmfWriter::takeSlot()
{
    // A metafile player gives a new object the lowest free index, so the same search here keeps
    // both tables in step. With slots 0 and 1 taken and 0 deleted, the next object gets 0 again.
    // The table never shrinks, so its length is the largest number of objects alive at once, which
    // the header needs.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i]) {
            slots_[i] = true;
            return std::uint16_t(i);
        }
    }
    slots_.push_back(true);
    return std::uint16_t(slots_.size() - 1);
}

void WmfWriter::setWindow(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height)
{
    // Fixed parameters are stored in the reverse of the GDI call's order, so y goes before x and
    // height before width. The same holds for moveTo, lineTo, rectangle, ellipse and arc.
    record(fn::SetWindowOrg, {word(y), word(x)});
    record(fn::SetWindowExt, {word(height), word(width)});
}

void WmfWriter::setMapMode(std::uint16_t mode)
{
    record(fn::SetMapMode, {mode});
}
void WmfWriter::setBkMode(std::uint16_t mode)
{
    record(fn::SetBkMode, {mode});
}
void WmfWriter::setPolyFillMode(std::uint16_t mode)
{
    record(fn::SetPolyFillMode, {mode});
}
void WmfWriter::setRop2(std::uint16_t rop)
{
    record(fn::SetRop2, {rop});
}

void WmfWriter::setBkColor(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    // A colour takes two words, red in the low byte and green in the high byte of the first: 1, 2,
    // 3 becomes 0x0201, 0x0003.
    record(fn::SetBkColor, {std::uint16_t(r | g << 8), b});
}

std::uint16_t WmfWriter::createPen(std::uint16_t style, std::int16_t width, std::uint8_t r,
                                   std::uint8_t g, std::uint8_t b)
{
    record(fn::CreatePenIndirect, {style, word(width), 0, std::uint16_t(r | g << 8), b});
    return takeSlot();
}

std::uint16_t WmfWriter::createBrush(std::uint16_t style, std::uint8_t r, std::uint8_t g,
                                     std::uint8_t b, std::uint16_t hatch)
{
    record(fn::CreateBrushIndirect, {style, std::uint16_t(r | g << 8), b, hatch});
    return takeSlot();
}

void WmfWriter::selectObject(std::uint16_t index)
{
    record(fn::SelectObject, {index});
}

void WmfWriter::deleteObject(std::uint16_t index)
{
    record(fn::DeleteObject, {index});
    // Frees the index for the next create call. An index that was never handed out makes at throw
    // std::out_of_range.
    slots_.at(index) = false;
}

void WmfWriter::moveTo(std::int16_t x, std::int16_t y)
{
    record(fn::MoveTo, {word(y), word(x)});
}
void WmfWriter::lineTo(std::int16_t x, std::int16_t y)
{
    record(fn::LineTo, {word(y), word(x)});
}

void WmfWriter::polygon(const std::vector<Vec> &points)
{
    std::vector<std::uint16_t> params{std::uint16_t(points.size())};
    appendPoints(params, points);
    record(fn::Polygon, params);
}

void WmfWriter::polyline(const std::vector<Vec> &points)
{
    std::vector<std::uint16_t> params{std::uint16_t(points.size())};
    appendPoints(params, points);
    record(fn::Polyline, params);
}

void WmfWriter::polyPolygon(const std::vector<std::vector<Vec>> &polygons)
{
    std::vector<std::uint16_t> params{std::uint16_t(polygons.size())};
    // The point counts of all polygons come before the first coordinate, hence two passes. A
    // triangle and a square give 2, 3, 4 and then 14 coordinates: 17 parameters, a record of 20
    // words.
    for (const auto &points : polygons) {
        params.push_back(std::uint16_t(points.size()));
    }
    for (const auto &points : polygons) {
        appendPoints(params, points);
    }
    record(fn::PolyPolygon, params);
}

void WmfWriter::rectangle(std::int16_t left, std::int16_t top, std::int16_t right,
                          std::int16_t bottom)
{
    record(fn::Rectangle, {word(bottom), word(right), word(top), word(left)});
}

void WmfWriter::ellipse(std::int16_t left, std::int16_t top, std::int16_t right,
                        std::int16_t bottom)
{
    record(fn::Ellipse, {word(bottom), word(right), word(top), word(left)});
}

void WmfWriter::arc(std::uint16_t function, std::int16_t left, std::int16_t top, std::int16_t right,
                    std::int16_t bottom, Vec start, Vec end)
{
    record(function, {coord(end.y), coord(end.x), coord(start.y), coord(start.x), word(bottom),
                      word(right), word(top), word(left)});
}

void WmfWriter::saveDc()
{
    record(fn::SaveDc, {});
}
void WmfWriter::restoreDc(std::int16_t which)
{
    // A negative value counts back from the latest saved state, so -1 restores the most recent
    // one.
    record(fn::RestoreDc, {word(which)});
}

// Takes no table slot, so an object-creating record has to go through rawObject; otherwise later
// indexes would differ from the player's.
void WmfWriter::raw(std::uint16_t function, const std::vector<std::uint16_t> &params)
{
    record(function, params);
}

std::uint16_t WmfWriter::rawObject(std::uint16_t function, const std::vector<std::uint16_t> &params)
{
    record(function, params);
    return takeSlot();
}

std::uint16_t WmfWriter::createFont(std::int16_t height, std::uint16_t weight, bool italic,
                                    std::uint8_t charset, const std::string &face)
{
    std::vector<std::uint16_t> params{word(height),
                                      0,
                                      0,
                                      0,
                                      weight,
                                      std::uint16_t(italic ? 1 : 0),
                                      std::uint16_t(charset << 8),
                                      0,
                                      0};
    // The face name is stored with its terminating zero, which is added before the padding:
    // "Arial" becomes six bytes, three words, and the whole record 15 words.
    appendText(params, face + '\0');
    return rawObject(fn::CreateFontIndirect, params);
}

void WmfWriter::textOut(std::int16_t x, std::int16_t y, const std::string &text)
{
    // The count is in bytes and leaves out the padding, so a reader can tell that "abc" is three
    // characters although it fills two words. The position follows the text here, unlike in
    // extTextOut.
    std::vector<std::uint16_t> params{std::uint16_t(text.size())};
    appendText(params, text);
    params.push_back(word(y));
    params.push_back(word(x));
    record(fn::TextOut, params);
}

void WmfWriter::extTextOut(std::int16_t x, std::int16_t y, std::uint16_t options,
                           const std::vector<std::int16_t> &rect, const std::string &text,
                           const std::vector<std::int16_t> &dx)
{
    // The variable parts follow in a fixed order: rectangle, text, advances. Readers learn from
    // the options whether a rectangle is present, so the options and `rect` must agree. The
    // padding of the text makes the advances start on a whole word.
    std::vector<std::uint16_t> params{word(y), word(x), std::uint16_t(text.size()), options};
    for (const std::int16_t v : rect) {
        params.push_back(word(v));
    }
    appendText(params, text);
    for (const std::int16_t v : dx) {
        params.push_back(word(v));
    }
    record(fn::ExtTextOut, params);
}

std::uint16_t WmfWriter::createRegion(const std::vector<std::vector<std::int16_t>> &bands)
{
    std::vector<std::uint16_t> params{0, 6, 0, 0, 0, std::uint16_t(bands.size()), 0, 0, 0, 0, 0};
    for (const auto &band : bands) {
        // top, bottom, then left/right pairs
        const auto count = std::uint16_t(band.size() - 2);
        params.push_back(count);
        for (const std::int16_t v : band) {
            params.push_back(word(v));
        }
        params.push_back(count);
    }
    return rawObject(fn::CreateRegion, params);
}

std::string WmfWriter::bytes(bool placeable) const
{
    std::string out;
    if (!placeable) {
        appendBody(out);
        return out;
    }
    // Placeable header; the checksum covers the ten words before it.
    const std::uint16_t header[10] = {std::uint16_t(picture::wmf::kPlaceableKey & 0xFFFF),
                                      std::uint16_t(picture::wmf::kPlaceableKey >> 16),
                                      0,
                                      0,
                                      0,
                                      word(width_),
                                      word(height_),
                                      unitsPerInch_,
                                      0,
                                      0};
    // The XOR runs over the same words that are written, so a changed header field carries into
    // the checksum by itself.
    std::uint16_t checksum = 0;
    for (std::uint16_t w : header) {
        put16(out, w);
        checksum ^= w;
    }
    put16(out, checksum);
    appendBody(out);
    return out;
}

void WmfWriter::appendBody(std::string &out) const
{
    // Nine header words, the records and the three-word end record; the placeable header is not
    // counted. A lone setMapMode gives 9 + 4 + 3 = 16.
    const std::uint32_t fileWords = 9 + std::uint32_t(records_.size()) + 3;
    put16(out, 1);      // memory metafile
    put16(out, 9);      // header words
    put16(out, 0x0300); // version
    put32(out, fileWords);
    put16(out, std::uint16_t(slots_.size()));
    put32(out, largestRecord_);
    put16(out, 0);
    for (std::uint16_t w : records_) {
        put16(out, w);
    }
    // The end record is written here and not kept in the list, so bytes can be called repeatedly
    // and records added in between. Its size is also the starting value of largestRecord_.
    put32(out, 3);
    put16(out, fn::Eof);
}

} // namespace nubario::assets
