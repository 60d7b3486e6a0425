// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// One metafile per record family the player draws: fuzz seeds that reach
// each family, and the files the comparison with other readers renders.

#include "pictures.h"
#include "wmf_writer.h"

#include "picture/little_endian.h"

#include <cstdint>

namespace nubario::assets {
namespace {

// Builds small metafiles in memory, one function per record family, and returns them paired with
// file names. Most builders start from framed(), which sets up a 1000 by 1000 logical window, then
// create and select objects, draw, and return the finished bytes. Order matters throughout, since
// each record acts on the state left by those before it. Records written through raw() carry their
// fields in file order, which puts y before x and height before width.
constexpr std::uint16_t kAnsi = 0;
constexpr std::uint16_t kEastEurope = 238;
constexpr std::uint16_t kSymbol = 2;
constexpr std::uint16_t kAlignCenterBaseline = 0x0006 | 0x0018;
constexpr std::uint16_t kAlignUpdateCp = 0x0001;
constexpr std::uint16_t kOpaque = 0x0002;
constexpr std::uint16_t kClipped = 0x0004;

std::uint16_t word(int value)
{
    // Goes through the signed type so negative coordinates keep their two's complement bits: -1000
    // is stored as 0xFC18.
    return std::uint16_t(std::int16_t(value));
}

std::string text()
{
    WmfWriter wmf = framed();
    wmf.raw(fn::SetBkMode, {1});
    // A colour takes two words, green and red in the first and blue in the second, so this is a
    // dark blue.
    wmf.raw(fn::SetTextColor, {0x0000, 0x0080});
    // Negative heights ask for the height of the characters rather than of the whole line cell.
    const auto sans = wmf.createFont(-120, 700, false, kAnsi, "Arial");
    const auto serif = wmf.createFont(-100, 400, true, kEastEurope, "Times New Roman");
    const auto symbol = wmf.createFont(-110, 400, false, kSymbol, "Symbol");
    const auto mono = wmf.createFont(-90, 400, false, kAnsi, "Courier New");
    wmf.selectObject(sans);
    wmf.textOut(60, 60, "Nubario");
    wmf.selectObject(serif);
    wmf.raw(fn::SetTextAlign, {kAlignCenterBaseline});
    // The letter a is written as an escape because, as a hex digit, it would otherwise be read as
    // part of the escape before it.
    wmf.textOut(500, 400, "\xe8\x61st\xec"); // cp1250: "časté" without the last letter
    wmf.selectObject(symbol);
    wmf.textOut(500, 560, "abgdp");
    wmf.selectObject(mono);
    wmf.raw(fn::SetTextAlign, {0});
    wmf.raw(fn::SetBkMode, {2});
    wmf.raw(fn::SetBkColor, {0xFFFF, 0x0000});
    wmf.extTextOut(60, 700, kOpaque, {40, 690, 520, 820}, "opaco", {});
    wmf.raw(fn::SetBkMode, {1});
    // The clip box is 60 units high, less than the 90-unit font, so the text is visibly cut.
    wmf.extTextOut(560, 700, kClipped, {560, 700, 760, 760}, "cortado", {});
    // One advance for each of the nine letters, 720 units in all.
    wmf.extTextOut(60, 860, 0, {}, "espaciado", {80, 80, 80, 80, 80, 80, 80, 80, 80});
    wmf.raw(fn::SetTextCharExtra, {20});
    wmf.moveTo(400, 970);
    // From here text starts at the current position and moves it on, so the 0, 0 below is ignored
    // and the second string follows the first.
    wmf.raw(fn::SetTextAlign, {kAlignUpdateCp});
    wmf.textOut(0, 0, "cp");
    wmf.textOut(0, 0, "+1");
    return wmf.bytes();
}

std::string mapping()
{
    WmfWriter wmf(1000, 1000, 1440);
    wmf.setMapMode(8);
    wmf.setWindow(0, 0, 2000, 2000);
    // Two logical units now make one viewport unit: the red square's 100 to 900 lands on 50 to
    // 450.
    wmf.raw(fn::SetViewportExt, {1000, 1000});
    const auto red = wmf.createBrush(0, 220, 0, 0);
    const auto blue = wmf.createBrush(0, 0, 0, 220);
    wmf.selectObject(red);
    wmf.rectangle(100, 100, 900, 900);
    // The window origin becomes -1000, so the same coordinates land on 550 to 950, diagonally
    // below the red square.
    wmf.raw(fn::OffsetWindowOrg, {word(-1000), word(-1000)});
    wmf.selectObject(blue);
    wmf.rectangle(100, 100, 900, 900);
    // Each pair is denominator, then numerator: the viewport extent halves to 500 and the scale
    // drops to a quarter. With the 400 shift in x, the ellipse spans 675 to 800 across and 275 to
    // 400 down.
    wmf.raw(fn::ScaleViewportExt, {2, 1, 2, 1});
    wmf.raw(fn::OffsetViewportOrg, {0, 400});
    wmf.ellipse(100, 100, 600, 600);
    // Doubles the window extent to 4000, for a scale of one eighth. The last ellipse then runs
    // from 12.5 to 62.5 both ways.
    wmf.raw(fn::ScaleWindowExt, {1, 2, 1, 2});
    wmf.raw(fn::SetViewportOrg, {0, 0});
    wmf.selectObject(red);
    wmf.ellipse(-900, -900, -500, -500);
    return wmf.bytes();
}

std::string clipping()
{
    WmfWriter wmf = framed();
    const auto green = wmf.createBrush(0, 0, 160, 0);
    const auto pen = wmf.createPen(5, 0, 0, 0, 0);
    wmf.selectObject(green);
    wmf.selectObject(pen);
    wmf.saveDc();
    // Fields run bottom, right, top, left. The ellipse covers all of this 300 to 700 square, so
    // what appears is a square with the hole excluded next.
    wmf.raw(fn::IntersectClipRect, {700, 700, 300, 300});
    wmf.raw(fn::ExcludeClipRect, {550, 550, 450, 450});
    wmf.ellipse(100, 100, 900, 900);
    // Drops both clip changes, which would otherwise still limit the region test below.
    wmf.restoreDc(-1);
    // Each band gives its top and bottom, then left and right pairs: two blocks in the upper band,
    // one in the lower. The offset that follows moves them 100 to the right.
    const auto region = wmf.createRegion({{0, 200, 0, 200, 800, 1000}, {800, 1000, 0, 200}});
    wmf.raw(fn::SelectClipRegion, {region});
    wmf.raw(fn::OffsetClipRgn, {0, 100});
    wmf.rectangle(0, 0, 1000, 1000);
    return wmf.bytes();
}

std::string regions()
{
    WmfWriter wmf = framed();
    const auto orange = wmf.createBrush(0, 255, 140, 0);
    const auto navy = wmf.createBrush(0, 0, 0, 128);
    const auto cross = wmf.createRegion({{100, 300, 100, 900}, {300, 700, 400, 600}});
    const auto square = wmf.createRegion({{750, 950, 50, 250}});
    wmf.raw(fn::FillRegion, {cross, orange});
    wmf.raw(fn::FrameRegion, {cross, navy, 20, 20});
    // FillRegion and FrameRegion name their brush, while PaintRegion uses the selected one.
    wmf.selectObject(navy);
    wmf.raw(fn::PaintRegion, {square});
    // Inverts the navy just painted, 0, 0, 128, into a pale yellow of 255, 255, 127.
    wmf.raw(fn::InvertRegion, {square});
    return wmf.bytes();
}

std::string areas()
{
    WmfWriter wmf = framed();
    const auto teal = wmf.createBrush(0, 0, 128, 128);
    const auto pen = wmf.createPen(0, 10, 0, 0, 0);
    wmf.selectObject(teal);
    wmf.raw(fn::PatBlt, {0x0021, 0x00F0, 300, 400, 50, 50});   // PATCOPY
    wmf.raw(fn::PatBlt, {0x0042, 0x0000, 100, 100, 100, 100}); // BLACKNESS
    wmf.selectObject(pen);
    wmf.raw(fn::RoundRect, {200, 200, 950, 950, 550, 550});
    // Fifty separate pixels on a diagonal, from 100, 700 to 296, 896.
    for (std::int16_t i = 0; i < 200; i += 4) {
        wmf.raw(fn::SetPixel, {0x00FF, 0x0000, word(700 + i), word(100 + i)});
    }
    return wmf.bytes();
}

std::string pens()
{
    WmfWriter wmf = framed();
    const std::uint16_t styles[] = {0, 1, 2, 3, 4, 0x0100, 0x0200, 0x1200, 0x2200};
    std::int16_t y = 80;
    for (const std::uint16_t style : styles) {
        const auto thin = wmf.createPen(style, 0, 0, 0, 0);
        const auto wide = wmf.createPen(style, 40, 0, 0, 160);
        wmf.selectObject(thin);
        wmf.moveTo(60, y);
        wmf.lineTo(400, y);
        wmf.selectObject(wide);
        // A bent line, so the wide pen shows its corner as well as its ends.
        wmf.polyline({{500, double(y + 30)}, {700, double(y)}, {940, double(y + 30)}});
        wmf.deleteObject(thin);
        wmf.deleteObject(wide);
        y = std::int16_t(y + 100);
    }
    const auto frame = wmf.createPen(6, 60, 200, 0, 0);
    wmf.selectObject(frame);
    // Set only now so the pen samples use the default mix. The rectangle overlaps the last wide
    // lines, showing the operation over both ink and paper.
    wmf.setRop2(7);
    wmf.rectangle(600, 600, 950, 950);
    return wmf.bytes();
}

// A 4 x 4 bitmap of four colours, stretched whole, copied at its size, and
// stretched in part.
std::string bitmaps()
{
    std::string dib;
    picture::put32(dib, 40);
    picture::put32(dib, 4);
    picture::put32(dib, 4);
    picture::put16(dib, 1);  // planes
    picture::put16(dib, 24); // bits per pixel
    // Six zero fields of four bytes complete the 40-byte header.
    for (int i = 0; i < 6; ++i) {
        picture::put32(dib, 0);
    }
    // Bottom-up rows of blue, green, red bytes: 12 bytes a row, no padding.
    const char *colors[4] = {"\xff\x00\x00", "\x00\xc0\x00", "\x00\x00\xff", "\x00\xd0\xff"};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // The explicit length is needed because the colours contain zero bytes. Each colour
            // fills a 2 x 2 quadrant, blue and green in the bottom rows, red and yellow above.
            dib.append(colors[(y / 2) * 2 + x / 2], 3);
        }
    }
    const std::vector<std::uint16_t> words = picture::wordsOf(dib);
    const auto blit = [&words](std::vector<std::uint16_t> fields) {
        fields.insert(fields.end(), words.begin(), words.end());
        return fields;
    };
    WmfWriter wmf = framed();
    wmf.raw(fn::StretchDib, blit({0x0020, 0x00CC, 0, 4, 4, 0, 0, 450, 450, 50, 50}));
    // The 2 x 2 source part is exactly one quadrant, so a single colour is stretched.
    wmf.raw(fn::DibStretchBlt, blit({0x0020, 0x00CC, 2, 2, 0, 0, 400, 400, 50, 550}));
    wmf.raw(fn::DibBitBlt, blit({0x0020, 0x00CC, 0, 0, 4, 4, 600, 600}));
    return wmf.bytes();
}

// No placeable header: the frame comes from the window records.
std::string unplaced()
{
    WmfWriter wmf = framed();
    const auto purple = wmf.createBrush(0, 128, 0, 128);
    wmf.selectObject(purple);
    wmf.ellipse(100, 200, 900, 800);
    return wmf.bytes(false);
}

// Outlines flooded inside and out, by their border and by their surface.
std::string floodFills()
{
    WmfWriter wmf = framed();
    const auto outline = wmf.createPen(0, 8, 0, 0, 0);
    // A hollow brush leaves the outlines empty, so the floods have paper to fill.
    const auto hollow = wmf.createBrush(1, 0, 0, 0);
    const auto red = wmf.createBrush(0, 200, 0, 0);
    wmf.selectObject(outline);
    wmf.selectObject(hollow);
    wmf.ellipse(100, 100, 600, 600);
    wmf.polygon({{750, 80}, {950, 400}, {550, 400}});
    wmf.selectObject(red);
    wmf.rectangle(100, 700, 900, 950);
    const auto blue = wmf.createBrush(0, 0, 0, 200);
    const auto green = wmf.createBrush(0, 0, 160, 0);
    wmf.selectObject(blue);
    wmf.raw(fn::FloodFill, {0x0000, 0x0000, 350, 350}); // black border, inside the ellipse
    wmf.selectObject(green);
    wmf.raw(fn::ExtFloodFill, {0, 0x0000, 0x0000, 300, 750}); // inside the triangle
    wmf.selectObject(blue);
    // The colour must equal the surface exactly: 0xC8 is the 200 of the red brush. The point, x
    // 500 and y 800, lies inside the rectangle.
    wmf.raw(fn::ExtFloodFill, {1, 0x00C8, 0x0000, 800, 500}); // the red surface
    return wmf.bytes();
}

// The same square and upward triangle in each mode of fixed units, placed
// by the viewport origin in the frame's units (an inch: 1440).
std::string mapModes()
{
    WmfWriter wmf(1440, 1440, 1440);
    struct Cell {
        std::uint16_t mode;
        int quarterInch; // in the mode's units
        std::uint8_t r, g, b;
    };
    // A quarter inch is 635 hundredths of a millimetre or 360 twips; 63.5 tenths of a millimetre
    // is rounded to 64.
    const Cell cells[] = {{2, 64, 200, 0, 0},
                          {3, 635, 0, 150, 0},
                          {4, 25, 0, 0, 200},
                          {5, 250, 200, 120, 0},
                          {6, 360, 120, 0, 160}};
    const auto pen = wmf.createPen(5, 0, 0, 0, 0);
    wmf.selectObject(pen);
    int i = 0;
    for (const Cell &cell : cells) {
        const auto brush = wmf.createBrush(0, cell.r, cell.g, cell.b);
        wmf.selectObject(brush);
        wmf.setMapMode(cell.mode);
        // Three cells to a row, y first: the fourth cell goes to x 120, y 600.
        wmf.raw(fn::SetViewportOrg, {word(120 + 480 * (i / 3)), word(120 + 480 * (i % 3))});
        const auto q = double(cell.quarterInch);
        // The y axis points up in these modes, so negative values go down the page. The cast drops
        // the fraction: 25 gives -12.
        wmf.rectangle(0, 0, std::int16_t(q), std::int16_t(-q / 2));
        wmf.polygon({{q / 2, -q / 2}, {q, -q}, {0, -q}});
        wmf.deleteObject(brush);
        ++i;
    }
    // Extents are ignored in these modes.
    wmf.setWindow(0, 0, 10, 10);
    wmf.raw(fn::SetViewportOrg, {1080, 1080});
    wmf.rectangle(0, 0, 240, -240);
    return wmf.bytes();
}

// The sixteen raster operations, a square each, over stripes of two
// colours and the white paper.
std::string rasterOps()
{
    WmfWriter wmf = framed();
    const auto none = wmf.createPen(5, 0, 0, 0, 0);
    const auto teal = wmf.createBrush(0, 0, 128, 160);
    const auto yellow = wmf.createBrush(0, 240, 200, 40);
    wmf.selectObject(none);
    // Stripes 125 high alternate with equal gaps of paper. The first square, 40 to 180 down, thus
    // crosses teal and white. They come before any setRop2 so they are painted plainly.
    for (int stripe = 0; stripe < 4; ++stripe) {
        wmf.selectObject(stripe % 2 == 0 ? teal : yellow);
        wmf.rectangle(0, std::int16_t(stripe * 250), 700, std::int16_t(stripe * 250 + 125));
    }
    const auto magenta = wmf.createBrush(0, 220, 40, 160);
    const auto line = wmf.createPen(0, 30, 220, 40, 160);
    wmf.selectObject(magenta);
    for (std::uint16_t rop = 1; rop <= 16; ++rop) {
        const int x = 40 + 240 * ((rop - 1) % 4);
        const int y = 40 + 240 * ((rop - 1) / 4);
        wmf.setRop2(rop);
        // Without a pen the square has no border to be mixed a second time over its own fill.
        wmf.selectObject(none);
        wmf.rectangle(std::int16_t(x), std::int16_t(y), std::int16_t(x + 180),
                      std::int16_t(y + 140));
        wmf.selectObject(line);
        wmf.moveTo(std::int16_t(x), std::int16_t(y + 180));
        wmf.lineTo(std::int16_t(x + 180), std::int16_t(y + 180));
    }
    return wmf.bytes();
}

} // namespace

WmfWriter framed()
{
    WmfWriter wmf(1000, 1000, 1440);
    // The mode comes first because the window extents count only in a scalable mode.
    wmf.setMapMode(8);
    wmf.setWindow(0, 0, 1000, 1000);
    return wmf;
}

std::vector<NamedFile> familySamples()
{
    // rop2.wmf holds the sixteen pen and brush mixes drawn here, rasterops.wmf the blits that
    // combine source, pattern and destination.
    return {{"shapes.wmf", samplerMetafile()},
            {"text.wmf", text()},
            {"mapping.wmf", mapping()},
            {"clipping.wmf", clipping()},
            {"regions.wmf", regions()},
            {"areas.wmf", areas()},
            {"pens.wmf", pens()},
            {"unplaced.wmf", unplaced()},
            {"bitmaps.wmf", bitmaps()},
            {"floodfill.wmf", floodFills()},
            {"mapmodes.wmf", mapModes()},
            {"rop2.wmf", rasterOps()},
            {"blits.wmf", blitsSample()},
            {"rasterops.wmf", rasterOpsSample()},
            {"patterns.wmf", patternsSample()},
            {"palettes.wmf", palettesSample()}};
}

} // namespace nubario::assets
