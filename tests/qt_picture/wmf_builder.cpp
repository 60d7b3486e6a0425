// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "wmf_builder.h"

#include "picture/little_endian.h"

namespace nubario::test {
namespace {

using platform::put16;
using platform::put32;

// Assembles a metafile as 16-bit words and serialises it to bytes. The drawing calls append size,
// function and parameters to the shared records vector and return the builder, so calls chain and
// their order is the order in the file. bytes() then puts the headers in front and the end record
// behind, reading the header fields as they stand at that moment. Signed coordinates keep their
// bit pattern, so -1 is stored as 0xFFFF.
std::uint16_t w(std::int16_t value)
{
    return std::uint16_t(value);
}

// COLORREF: red in the low byte.
std::vector<std::uint16_t> colorref(std::uint32_t rgbValue)
{
    // Two words, low one first: 0x306090 becomes 0x6030, green over red, then 0x0090 with its high
    // byte zero.
    const std::uint16_t red = (rgbValue >> 16) & 0xFF;
    const std::uint16_t green = (rgbValue >> 8) & 0xFF;
    const std::uint16_t blue = rgbValue & 0xFF;
    return {std::uint16_t(red | green << 8), blue};
}

} // namespace

WmfBuilder &WmfBuilder::rec(std::uint16_t function, const std::vector<std::uint16_t> &params)
{
    // The size counts words, not bytes, and includes its own two words and the function: two
    // parameters give 5, stored as 5 and 0.
    const auto words = std::uint32_t(3 + params.size());
    records.push_back(std::uint16_t(words & 0xFFFF));
    records.push_back(std::uint16_t(words >> 16));
    records.push_back(function);
    records.insert(records.end(), params.begin(), params.end());
    return *this;
}

WmfBuilder &WmfBuilder::rec(std::uint16_t function, std::initializer_list<std::uint16_t> params)
{
    return rec(function, std::vector<std::uint16_t>(params));
}

WmfBuilder &WmfBuilder::sized(std::uint32_t words, std::uint16_t function,
                              std::initializer_list<std::uint16_t> params)
{
    // The declared size is not compared with the parameters, so a record can claim more or fewer
    // words than follow it.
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
    // The format stores these parameters in reverse, so y goes before x and height before width.
    rec(fn::SetWindowOrg, {w(y), w(x)});
    return rec(fn::SetWindowExt, {w(height), w(width)});
}

WmfBuilder &WmfBuilder::pen(std::uint16_t style, std::int16_t width, std::uint32_t rgbValue)
{
    // The width is stored as a point whose y is unused, hence the zero before the colour.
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
    return rec(function, {w(ye), w(xe), w(ys), w(xs), w(b), w(r), w(t), w(l)});
}

WmfBuilder &WmfBuilder::polygon(std::uint16_t function, std::initializer_list<std::int16_t> xy)
{
    // The count is of points, not values, and rounds down; an odd last value would still be
    // written. Unlike single points, these go x before y.
    std::vector<std::uint16_t> params{std::uint16_t(xy.size() / 2)};
    for (auto value : xy) {
        params.push_back(w(value));
    }
    return rec(function, params);
}

WmfBuilder &WmfBuilder::polyPolygon(const std::vector<std::vector<std::int16_t>> &polygons)
{
    std::vector<std::uint16_t> params{std::uint16_t(polygons.size())};
    for (const auto &xy : polygons) {
        // All the counts come before the first point, so the polygons need two passes: two
        // triangles give 2, 3, 3, then twelve coordinates.
        params.push_back(std::uint16_t(xy.size() / 2));
    }
    for (const auto &xy : polygons) {
        for (auto value : xy) {
            params.push_back(w(value));
        }
    }
    return rec(fn::PolyPolygon, params);
}

QByteArray WmfBuilder::bytes() const
{
    QByteArray out;
    const std::uint16_t placeable[10] = {std::uint16_t(key & 0xFFFF),
                                         std::uint16_t(key >> 16),
                                         0,
                                         w(left),
                                         w(top),
                                         w(right),
                                         w(bottom),
                                         unitsPerInch,
                                         0,
                                         0};
    // The checksum is the XOR of the ten words before it. A value set in the checksum field
    // replaces it; otherwise it follows any change to the key or bounds.
    std::uint16_t sum = 0;
    for (auto word : placeable) {
        put16(out, word);
        sum ^= word;
    }
    put16(out, checksum.value_or(sum));
    // Length in words without the placeable header: 9 header words, the records and 3 for the end
    // record, so an empty builder gives 12. It does not follow a changed headerWords.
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
        put32(out, 3);
        put16(out, fn::Eof);
    }
    return out;
}

} // namespace nubario::test
