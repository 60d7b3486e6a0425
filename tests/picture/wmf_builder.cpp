// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "wmf_builder.h"

#include "picture/little_endian.h"
#include "picture/wmf_reader.h"

#include <algorithm>

#include <string>

namespace nubario::testing {
namespace {

using picture::put16;
using picture::put32;

// Builds metafiles for tests as a list of 16-bit words. Each drawing method turns its arguments
// into parameter words in stored order and hands them to rec, which puts the size and function in
// front and returns the builder for chaining. bytes() then writes the optional placeable header,
// the file header, the collected records and the end record. The free functions make bitmaps and
// byte strings to embed, and readError runs the finished bytes through the reader.
std::uint16_t w(std::int16_t value)
{
    return std::uint16_t(value);
}

// COLORREF: red in the low byte.
std::vector<std::uint16_t> colorref(std::uint32_t rgbValue)
{
    const std::uint16_t red = (rgbValue >> 16) & 0xFF;
    const std::uint16_t green = (rgbValue >> 8) & 0xFF;
    const std::uint16_t blue = rgbValue & 0xFF;
    return {std::uint16_t(red | green << 8), blue};
}

} // namespace

WmfBuilder &WmfBuilder::rec(std::uint16_t function, const std::vector<std::uint16_t> &params)
{
    // The size counts its own two words and the function word: a LineTo with two parameters
    // declares 5. It is stored low word first.
    const auto words = std::uint32_t(3 + params.size());
    records.push_back(std::uint16_t(words & 0xFFFF));
    records.push_back(std::uint16_t(words >> 16));
    records.push_back(function);
    records.insert(records.end(), params.begin(), params.end());
    return *this;
}

WmfBuilder &WmfBuilder::rec(std::uint16_t function, std::initializer_list<std::uint16_t> params)
{
    // The explicit vector selects the other overload; passing the list on would call this one
    // again without end.
    return rec(function, std::vector<std::uint16_t>(params));
}

WmfBuilder &WmfBuilder::sized(std::uint32_t words, std::uint16_t function,
                              std::initializer_list<std::uint16_t> params)
{
    // The declared size is not compared with the parameters, so a reader that trusts it may look
    // for the next record in the wrong place.
    records.push_back(std::uint16_t(words & 0xFFFF));
    records.push_back(std::uint16_t(words >> 16));
    records.push_back(function);
    records.insert(records.end(), params.begin(), params.end());
    return *this;
}

WmfBuilder &WmfBuilder::mapMode(std::uint16_t mode)
{
    return rec(fn::SetMapMode, {mode});
}

WmfBuilder &WmfBuilder::window(std::int16_t x, std::int16_t y, std::int16_t width,
                               std::int16_t height)
{
    // Metafile parameters are stored last argument first, so y precedes x and height precedes
    // width.
    rec(fn::SetWindowOrg, {w(y), w(x)});
    return rec(fn::SetWindowExt, {w(height), w(width)});
}

WmfBuilder &WmfBuilder::pen(std::uint16_t style, std::int16_t width, std::uint32_t rgbValue)
{
    // The width is stored as a point whose y is unused, hence the zero before the two colour
    // words.
    std::vector<std::uint16_t> params{style, w(width), 0};
    for (auto word : colorref(rgbValue)) {
        params.push_back(word);
    }
    return rec(fn::CreatePenIndirect, params);
}

WmfBuilder &WmfBuilder::brush(std::uint16_t style, std::uint32_t rgbValue, std::uint16_t hatch)
{
    std::vector<std::uint16_t> params{style};
    for (auto word : colorref(rgbValue)) {
        params.push_back(word);
    }
    params.push_back(hatch);
    return rec(fn::CreateBrushIndirect, params);
}

WmfBuilder &WmfBuilder::moveTo(std::int16_t x, std::int16_t y)
{
    return rec(fn::MoveTo, {w(y), w(x)});
}

WmfBuilder &WmfBuilder::lineTo(std::int16_t x, std::int16_t y)
{
    return rec(fn::LineTo, {w(y), w(x)});
}

WmfBuilder &WmfBuilder::select(std::uint16_t index)
{
    return rec(fn::SelectObject, {index});
}

WmfBuilder &WmfBuilder::remove(std::uint16_t index)
{
    return rec(fn::DeleteObject, {index});
}

WmfBuilder &WmfBuilder::rectangle(std::int16_t l, std::int16_t t, std::int16_t r, std::int16_t b)
{
    return rec(fn::Rectangle, {w(b), w(r), w(t), w(l)});
}

WmfBuilder &WmfBuilder::ellipse(std::int16_t l, std::int16_t t, std::int16_t r, std::int16_t b)
{
    return rec(fn::Ellipse, {w(b), w(r), w(t), w(l)});
}

WmfBuilder &WmfBuilder::arc(std::uint16_t function, std::int16_t l, std::int16_t t, std::int16_t r,
                            std::int16_t b, std::int16_t xs, std::int16_t ys, std::int16_t xe,
                            std::int16_t ye)
{
    // Arc, pie and chord share this layout, so the caller picks the function. The end point comes
    // first and the rectangle's left edge last.
    return rec(function, {w(ye), w(xe), w(ys), w(xs), w(b), w(r), w(t), w(l)});
}

WmfBuilder &WmfBuilder::polygon(std::uint16_t function, std::initializer_list<std::int16_t> xy)
{
    // Counts points, not coordinates: six values make 3 points. The values must come in x, y
    // pairs.
    std::vector<std::uint16_t> params{std::uint16_t(xy.size() / 2)};
    for (auto value : xy) {
        params.push_back(w(value));
    }
    return rec(function, params);
}

WmfBuilder &WmfBuilder::polyPolygon(const std::vector<std::vector<std::int16_t>> &polygons)
{
    // All the point counts come before the first coordinate, which is why the polygons are walked
    // twice. A triangle and a square give 2, 3, 4 and then 14 coordinate words.
    std::vector<std::uint16_t> params{std::uint16_t(polygons.size())};
    for (const auto &xy : polygons) {
        params.push_back(std::uint16_t(xy.size() / 2));
    }
    for (const auto &xy : polygons) {
        for (auto value : xy) {
            params.push_back(w(value));
        }
    }
    return rec(fn::PolyPolygon, params);
}

namespace {

// Two bytes a word, the first in the low byte, the last padded.
void appendText(std::vector<std::uint16_t> &params, std::string_view text)
{
    const std::vector<std::uint16_t> words = wordsOf(text);
    params.insert(params.end(), words.begin(), words.end());
}

} // namespace

WmfBuilder &WmfBuilder::font(std::int16_t height, const char *face, std::uint8_t charset,
                             std::uint16_t weight)
{
    // The character set is the second byte of its word, so it is shifted into the high half. These
    // nine words are the 18 bytes that precede the face name.
    std::vector<std::uint16_t> params{w(height), 0, 0, 0, weight, 0, std::uint16_t(charset << 8),
                                      0,         0};
    // The terminating null is part of the stored name: "Arial" takes 6 bytes, or three words.
    appendText(params, std::string(face) + '\0');
    return rec(fn::CreateFontIndirect, params);
}

WmfBuilder &WmfBuilder::textOut(std::int16_t x, std::int16_t y, std::string_view text)
{
    // The count is in bytes, while the text fills whole words: "abc" declares 3 and takes two
    // words, with y and x after them.
    std::vector<std::uint16_t> params{std::uint16_t(text.size())};
    appendText(params, text);
    params.push_back(w(y));
    params.push_back(w(x));
    return rec(fn::TextOut, params);
}

WmfBuilder &WmfBuilder::extTextOut(std::int16_t x, std::int16_t y, std::uint16_t options,
                                   std::initializer_list<std::int16_t> rect, std::string_view text,
                                   std::initializer_list<std::int16_t> dx)
{
    // Here the position comes before the text, unlike in textOut. The optional rectangle and
    // spacing add no words when empty.
    std::vector<std::uint16_t> params{w(y), w(x), std::uint16_t(text.size()), options};
    for (const std::int16_t v : rect) {
        params.push_back(w(v));
    }
    appendText(params, text);
    for (const std::int16_t v : dx) {
        params.push_back(w(v));
    }
    return rec(fn::ExtTextOut, params);
}

WmfBuilder &WmfBuilder::region(const std::vector<std::vector<std::int16_t>> &bands)
{
    std::vector<std::uint16_t> params{0, 6, 0, 0, 0, std::uint16_t(bands.size()), 0, 0, 0, 0, 0};
    for (const auto &band : bands) {
        // Top and bottom are not counted, so a band needs at least those two entries. The count is
        // written on both sides: 0, 10, 5, 20 becomes 2, 0, 10, 5, 20, 2.
        const auto count = std::uint16_t(band.size() - 2);
        params.push_back(count);
        for (const std::int16_t v : band) {
            params.push_back(w(v));
        }
        params.push_back(count);
    }
    return rec(fn::CreateRegion, params);
}

Bytes WmfBuilder::bytes() const
{
    Bytes out;
    const std::uint16_t header[10] = {std::uint16_t(key & 0xFFFF),
                                      std::uint16_t(key >> 16),
                                      0,
                                      w(left),
                                      w(top),
                                      w(right),
                                      w(bottom),
                                      unitsPerInch,
                                      0,
                                      0};
    // The checksum is the XOR of the ten words before it. It follows changed fields too, so a
    // wrong key still gets a matching sum unless checksum is set.
    std::uint16_t sum = 0;
    for (auto word : header) {
        sum ^= word;
    }
    if (placeable) {
        for (auto word : header) {
            put16(out, word);
        }
        put16(out, checksum.value_or(sum));
    }
    // Measured in words, without the placeable header. The 9 is fixed, so altering headerWords
    // leaves this size alone. For unitFrame it is 9 + 14 + 3 = 26.
    const auto fileWords = std::uint32_t(9 + records.size() + (endRecord ? 3 : 0));
    put16(out, type);
    put16(out, headerWords);
    put16(out, version);
    put32(out, fileWords);
    put16(out, objects);
    put32(out, 0); // largest record: advisory, left wrong on purpose
    put16(out, 0);
    for (auto word : records) {
        put16(out, word);
    }
    if (endRecord) {
        // An end record is just its size and function, three words in all.
        put32(out, 3);
        put16(out, fn::Eof);
    }
    return out;
}

Bytes dibOf(std::int32_t width, std::int32_t height, std::uint16_t depth, const Bytes &table,
            const Bytes &rows)
{
    Bytes out;
    put32(out, 40);
    put32(out, std::uint32_t(width));
    put32(out, std::uint32_t(height));
    put16(out, 1);
    put16(out, depth);
    // The fields so far take 16 bytes; 24 zero bytes complete the 40 declared.
    out.resize(out.size() + 24); // no compression, sizes and colour counts left to the reader
    return out + table + rows;
}

Bytes bitmap16Of(std::int16_t width, std::int16_t height, std::int16_t rowBytes, std::uint8_t depth,
                 const Bytes &bits, std::uint8_t planes)
{
    Bytes out;
    // Four 16-bit fields and two single bytes make a 10-byte header before the bits. rowBytes is
    // written as given, not derived from the width.
    for (const std::int16_t field : {std::int16_t(0), width, height, rowBytes}) {
        put16(out, std::uint16_t(field));
    }
    out.push_back(std::byte{planes});
    out.push_back(std::byte{depth});
    return out + bits;
}

Bytes repeated(std::size_t count, std::uint8_t byte)
{
    return Bytes(count, std::byte{byte});
}

Bytes bytesOf(std::string_view text)
{
    Bytes out;
    for (const char c : text) {
        out.push_back(static_cast<std::byte>(c));
    }
    return out;
}

Bytes operator+(Bytes head, const Bytes &tail)
{
    // The head is a copy, so the caller's operand stays unchanged and sums can be chained.
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

WmfBuilder unitFrame()
{
    WmfBuilder wmf;
    // Origin 0, 0 and extent 100, 100 match the builder's default bounds.
    wmf.mapMode().window(0, 0, 100, 100);
    return wmf;
}

Bytes firstBytes(const Bytes &bytes, std::size_t count)
{
    // Clamping the count keeps the end iterator within the vector.
    return {bytes.begin(), bytes.begin() + std::ptrdiff_t(std::min(count, bytes.size()))};
}

std::string readError(const Bytes &bytes)
{
    const auto read = picture::wmf::readWmf(bytes);
    return read ? std::string() : read.error().message();
}

} // namespace nubario::testing
