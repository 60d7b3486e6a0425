// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The blits and what they combine: raster operations over a known
// destination, old-style device bitmaps of each depth, the stretch modes,
// pattern brushes and colours named through the selected palette.

#include "wmf_play_support.h"

#include "picture/wmf_document.h"
#include "platform/qt/picture/picture_render.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

namespace nubario::testing {
namespace {

namespace rop3 = picture::wmf::rop3;
namespace colorUsage = picture::wmf::colorUsage;
namespace patternStyle = picture::wmf::patternStyle;

// Builds the parameters of a record that carries a bitmap: the fixed words first, then the
// bitmap's bytes as 16-bit words. The head is taken by value, so the caller's list is not changed.
std::vector<std::uint16_t> joined(std::vector<std::uint16_t> head, const Bytes &tail)
{
    const std::vector<std::uint16_t> words = wordsOf(tail);
    head.insert(head.end(), words.begin(), words.end());
    return head;
}

// Adds the records for both colours, which arrive as 0xRRGGBB while the metafile stores red in the
// lowest byte. So 0x123456 is written as the words 0x3412 and 0x0056, low word first. Monochrome
// bitmaps and patterns take their two colours from here.
WmfBuilder &textColors(WmfBuilder &wmf, std::uint32_t text, std::uint32_t background)
{
    wmf.rec(fn::SetTextColor, {std::uint16_t((text >> 16 & 0xFF) | (text >> 8 & 0xFF) << 8),
                               std::uint16_t(text & 0xFF)});
    wmf.rec(fn::SetBkColor,
            {std::uint16_t((background >> 16 & 0xFF) | (background >> 8 & 0xFF) << 8),
             std::uint16_t(background & 0xFF)});
    return wmf;
}

// Each channel of pattern, source and destination holds the bits that
// make the ternary result equal to the operation's own code.
constexpr std::uint32_t kPatternGray = rgb(0xF0, 0xF0, 0xF0);
// A plain byte, as it goes straight into the bitmap's bits, while the other two are brush colours.
// Bit by bit, F0, CC and AA run through all eight combinations of pattern, source and destination.
// The xor of source and destination, CC ^ AA, is therefore 66, the code of SrcInvert itself.
constexpr std::uint8_t kSourceGray = 0xCC;
constexpr std::uint32_t kDestinationGray = rgb(0xAA, 0xAA, 0xAA);

// The records a raster operation can arrive in. PatBlt and the two Bare forms carry no bitmap, so
// they suit operations that need no source.
enum class Record { StretchBlt, DibStretchBlt, BitBlt, PatBlt, BitBltBare, DibBitBltBare };

// A 1 x 1 source of kSourceGray stretched onto (20, 20)-(80, 80), or the
// form without a bitmap over the same rectangle; BITBLT copies it at its
// size to (50, 50).
void blitOnto(WmfBuilder &wmf, Record record, std::uint8_t rop)
{
    // The three bytes of one 24-bit pixel. The callers below add one zero byte to fill the row to
    // 4 bytes.
    const Bytes gray = repeated(3, kSourceGray);
    switch (record) {
    case Record::StretchBlt:
        // Parameters are stored last to first: the operation in two words with its code in the
        // second, then source height, width, y and x, then destination height, width, y and x.
        wmf.rec(fn::StretchBlt, joined({0, rop, 1, 1, 0, 0, 60, 60, 20, 20},
                                       bitmap16Of(1, 1, 4, 24, gray + repeated(1))));
        break;
    case Record::DibStretchBlt:
        wmf.rec(fn::DibStretchBlt, joined({0, rop, 1, 1, 0, 0, 60, 60, 20, 20},
                                          dibOf(1, 1, 24, {}, gray + repeated(1))));
        break;
    case Record::BitBlt:
        // At the bitmap's own size: the one pixel at (50, 50).
        wmf.rec(fn::BitBlt,
                joined({0, rop, 0, 0, 1, 1, 50, 50}, bitmap16Of(1, 1, 4, 24, gray + repeated(1))));
        break;
    case Record::PatBlt:
        // Without a source, the extent and the position follow the operation directly.
        wmf.rec(fn::PatBlt, {0, rop, 60, 60, 20, 20});
        break;
    case Record::BitBltBare:
        // The form without a bitmap has one more word, a zero between the source position and the
        // extent. The record is told apart from the one with a bitmap by its length, so the word
        // has to stay.
        wmf.rec(fn::BitBlt, {0, rop, 0, 0, 0, 60, 60, 20, 20});
        break;
    case Record::DibBitBltBare:
        wmf.rec(fn::DibBitBlt, {0, rop, 0, 0, 0, 60, 60, 20, 20});
        break;
    }
}

// The code serves twice: it goes into the record, and it is the grey expected as the result.
struct RopCase {
    const char *name;
    std::uint8_t code;
    friend void PrintTo(const RopCase &row, std::ostream *os) { *os << row.name; }
};

// Operations that read the source, some of them the pattern as well. They run just with the
// records that bring a bitmap.
const RopCase kSourceRops[] = {
    {"SrcCopy", rop3::SrcCopy},         {"SrcPaint", rop3::SrcPaint},
    {"SrcAnd", rop3::SrcAnd},           {"SrcInvert", rop3::SrcInvert},
    {"SrcErase", rop3::SrcErase},       {"NotSrcCopy", rop3::NotSrcCopy},
    {"NotSrcErase", rop3::NotSrcErase}, {"MergeCopy", rop3::MergeCopy},
    {"MergePaint", rop3::MergePaint},   {"PatPaint", rop3::PatPaint},
};

// Operations that read no source, so they work with and without a bitmap. Nop has to leave the
// destination's AA as it was.
const RopCase kBrushRops[] = {
    {"PatCopy", rop3::PatCopy},     {"PatInvert", rop3::PatInvert}, {"DstInvert", rop3::DstInvert},
    {"Blackness", rop3::Blackness}, {"Whiteness", rop3::Whiteness}, {"Nop", rop3::Nop},
};

// Gives the first part of the test names. The last value is served by the default branch, so a
// value added to Record needs a case of its own to keep the names unique.
std::string recordName(Record record)
{
    switch (record) {
    case Record::StretchBlt:
        return "StretchBlt";
    case Record::DibStretchBlt:
        return "DibStretchBlt";
    case Record::BitBlt:
        return "BitBlt";
    case Record::PatBlt:
        return "PatBlt";
    case Record::BitBltBare:
        return "BitBltWithoutBitmap";
    default:
        return "DibBitBltWithoutBitmap";
    }
}

void PrintTo(Record record, std::ostream *os)
{
    *os << recordName(record);
}

class WmfRasterOpTest : public ::testing::TestWithParam<std::tuple<Record, RopCase>> {};

TEST_P(WmfRasterOpTest, CombinesBrushSourceAndDestinationBitByBit)
{
    const auto &[record, rop] = GetParam();
    WmfBuilder wmf = unitFrame();
    wmf.pen(kNullPen, 0, 0).select(0);
    // Objects are numbered as they are made: the pen is 0, this brush 1 and the pattern brush 2.
    // The rectangle lays down the destination and must come before the pattern brush is selected,
    // or it would be filled with the pattern's grey.
    wmf.brush(kSolid, kDestinationGray).select(1).rectangle(0, 0, 100, 100);
    wmf.brush(kSolid, kPatternGray).select(2);
    blitOnto(wmf, record, rop.code);
    const QImage image = play(wmf);
    // The three greys are chosen so that the result equals the code: SrcCopy, 0xCC, has to give
    // the grey CC.
    const QColor expected(rop.code, rop.code, rop.code);
    // (50, 50) is the one point that all the records cover, as the plain BitBlt sets a single
    // pixel there.
    EXPECT_TRUE(hasColor(image, 50, 50, expected)) << pixelAt(image, 50, 50).name().toStdString();
    // This point and the next lie outside (20, 20)-(80, 80) and must keep the destination's grey.
    EXPECT_TRUE(hasColor(image, 10, 10, QColor(0xAA, 0xAA, 0xAA)));
    EXPECT_TRUE(hasColor(image, 85, 85, QColor(0xAA, 0xAA, 0xAA)));
}

// Joins both parameters into names such as StretchBlt_SrcCopy.
const auto kRopName = [](const auto &info) {
    return recordName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
};

INSTANTIATE_TEST_SUITE_P(
    WithSource, WmfRasterOpTest,
    ::testing::Combine(::testing::Values(Record::StretchBlt, Record::DibStretchBlt, Record::BitBlt),
                       ::testing::ValuesIn(kSourceRops)),
    kRopName);
// StretchBlt is in this list too, although it brings a bitmap: an operation that reads no source
// must ignore it. The suite makes 4 x 6 = 24 tests.
INSTANTIATE_TEST_SUITE_P(BrushOnly, WmfRasterOpTest,
                         ::testing::Combine(::testing::Values(Record::StretchBlt, Record::PatBlt,
                                                              Record::BitBltBare,
                                                              Record::DibBitBltBare),
                                            ::testing::ValuesIn(kBrushRops)),
                         kRopName);

TEST(WmfRasterOp, APixelTheOperationLeavesAsItWasStaysTransparent)
{
    WmfBuilder wmf = unitFrame();
    const Bytes white = fromHex("ffffff00");
    // ANDing with white changes no bit, so the top left quarter stays as it was. With nothing
    // drawn there before, that means transparent and not white paper.
    wmf.rec(fn::StretchBlt,
            joined({0, rop3::SrcAnd, 1, 1, 0, 0, 50, 50, 0, 0}, bitmap16Of(1, 1, 4, 24, white)));
    // Over the paper's white, white inverts to black.
    wmf.rec(fn::StretchBlt, joined({0, rop3::SrcInvert, 1, 1, 0, 0, 50, 50, 50, 50},
                                   bitmap16Of(1, 1, 4, 24, white)));
    const QImage image = play(wmf);
    EXPECT_TRUE(isTransparent(image, 25, 25));
    EXPECT_TRUE(hasColor(image, 75, 75, Qt::black));
}

TEST(WmfRasterOp, ADenseScreenCombinesTheSameLogicalPixels)
{
    WmfBuilder wmf = unitFrame();
    wmf.pen(kNullPen, 0, 0).select(0);
    wmf.brush(kSolid, kDestinationGray).select(1).rectangle(0, 0, 100, 100);
    wmf.brush(kSolid, kPatternGray).select(2);
    blitOnto(wmf, Record::StretchBlt, rop3::SrcInvert);
    const auto picture = decodeOrFail(wmf.bytes(), platform::PictureFormat::Metafile);
    ASSERT_TRUE(picture);
    const QImage image = platform::renderPicture(*picture, QSize(100, 100), 2.0);
    ASSERT_EQ(image.size(), QSize(200, 200));
    // At ratio 2 the square (20, 20)-(80, 80) covers device pixels 40 to 160. The points 41 and
    // 158 lie just inside it and 38 and 162 just outside, and the grey is again CC ^ AA = 66.
    EXPECT_TRUE(hasColor(image, 41, 41, QColor(0x66, 0x66, 0x66)));
    EXPECT_TRUE(hasColor(image, 158, 158, QColor(0x66, 0x66, 0x66)));
    EXPECT_TRUE(hasColor(image, 38, 38, QColor(0xAA, 0xAA, 0xAA)));
    EXPECT_TRUE(hasColor(image, 162, 162, QColor(0xAA, 0xAA, 0xAA)));
}

TEST(WmfRasterOp, ABlitWithASourceOperationButNoBitmapDrawsNothing)
{
    WmfBuilder wmf = unitFrame();
    // SrcCopy needs a source and this form has none. The record must be passed over without
    // painting the brush or black in its place.
    wmf.rec(fn::BitBlt, {0, rop3::SrcCopy, 0, 0, 0, 60, 60, 20, 20});
    EXPECT_TRUE(isTransparent(play(wmf), 50, 50));
}

// One colour depth with a row of two pixels. The second pixel has its own expected colour, because
// not each depth can show the same blue.
struct DepthCase {
    const char *name;
    std::uint8_t depth;
    // Bytes of a whole row, filled up to an even number: two 1-bit pixels need one byte and take
    // 2, while two 24-bit pixels take exactly 6.
    std::int16_t rowBytes;
    Bytes bits; // two pixels: red, then blue (or navy)
    QColor second;
    friend void PrintTo(const DepthCase &row, std::ostream *os) { *os << row.name; }
};

// In the monochrome row the byte 0x40 starts with the bits 0 and 1, so the left pixel takes the
// text colour and the right one the background's.
const DepthCase kDepths[] = {
    // Black takes the text colour (red), white the background's (blue).
    {"Monochrome", 1, 2, fromHex("4000"), Qt::blue},
    {"SixteenColours", 4, 2, fromHex("9c00"), Qt::blue},
    {"SystemPalette", 8, 2, fromHex("f904"), QColor(0, 0, 128)},
    {"FiveFiveFive", 16, 4, fromHex("007c1f00"), Qt::blue},
    {"TwentyFour", 24, 6, fromHex("0000ff ff0000"), Qt::blue},
    {"ThirtyTwo", 32, 8, fromHex("0000ff00 ff000000"), Qt::blue},
};

class WmfDeviceBitmapTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(WmfDeviceBitmapTest, BitBltCopiesEachPixelInItsColour)
{
    WmfBuilder wmf = unitFrame();
    // Matters to the monochrome row alone; the deeper bitmaps must come out the same in spite of
    // it.
    textColors(wmf, kRed, kBlue);
    const DepthCase &c = GetParam();
    // Copies one row of two pixels to (10, 10), so the right one lands on (11, 10).
    wmf.rec(fn::BitBlt, joined({0, rop3::SrcCopy, 0, 0, 1, 2, 10, 10},
                               bitmap16Of(2, 1, c.rowBytes, c.depth, c.bits)));
    const QImage image = play(wmf);
    EXPECT_TRUE(hasColor(image, 10, 10, Qt::red)) << pixelAt(image, 10, 10).name().toStdString();
    EXPECT_TRUE(hasColor(image, 11, 10, c.second)) << pixelAt(image, 11, 10).name().toStdString();
    // The pixels right of and below the copy stay clear, which shows that the extent was not
    // exceeded.
    EXPECT_TRUE(isTransparent(image, 12, 10));
    EXPECT_TRUE(isTransparent(image, 10, 11));
}

INSTANTIATE_TEST_SUITE_P(Depths, WmfDeviceBitmapTest, ::testing::ValuesIn(kDepths), ByName{});

TEST(WmfDeviceBitmap, StretchBltTakesItsSourcePartAndMirrorsANegativeExtent)
{
    // Red, green, blue, white left to right; the middle two stretched onto
    // (80, 0) back to (20, 0).
    const Bytes row = fromHex("0000ff 00ff00 ff0000 ffffff");
    WmfBuilder wmf = unitFrame();
    // The source part is 2 wide from x = 1, green and blue. The destination starts at x = 80 with
    // a width of -60, stored as the word 65476. Green therefore runs from 80 down to 50, and blue
    // from 50 down to 20.
    wmf.rec(fn::StretchBlt, joined({0, rop3::SrcCopy, 1, 2, 0, 1, 100, std::uint16_t(-60), 0, 80},
                                   bitmap16Of(4, 1, 12, 24, row)));
    const QImage image = play(wmf);
    EXPECT_TRUE(hasColor(image, 30, 50, Qt::blue));
    EXPECT_TRUE(hasColor(image, 70, 50, Qt::green));
    EXPECT_TRUE(isTransparent(image, 10, 50));
    EXPECT_TRUE(isTransparent(image, 90, 50));
}

// An 8 x 8 white bitmap with a black first column, shrunk onto 2 x 2 pixels
// at (10, 10): the column falls into the first pixel's 4 x 4 block.
Bytes lineBitmap()
{
    Bytes bits;
    for (int y = 0; y < 8; ++y) {
        // One row is 3 black bytes and 21 white ones, 24 for its 8 pixels, so it needs no filling.
        bits = bits + repeated(3) + repeated(21, 0xFF);
    }
    return bitmap16Of(8, 8, 24, 24, bits);
}

// One stretch mode with the range its first pixel may fall in. The modes that pick or combine
// whole pixels have a range of one value, while averaging gets some room.
struct StretchCase {
    const char *name;
    std::function<void(WmfBuilder &)> mode;
    int lowest;  // the first pixel's grey, from
    int highest; // to
    friend void PrintTo(const StretchCase &row, std::ostream *os) { *os << row.name; }
};

// The first pixel stands for a 4 x 4 block with one black column in four. ANDing the block gives 0
// and ORing it gives 255, while the average is 255 x 3/4, about 191, which lies inside 150 to 230.
const StretchCase kStretches[] = {
    {"BlackOnWhiteByDefaultKeepsTheLine", [](WmfBuilder &) {}, 0, 0},
    {"BlackOnWhiteKeepsTheLine", [](WmfBuilder &w) { w.rec(fn::SetStretchBltMode, {1}); }, 0, 0},
    {"WhiteOnBlackDropsIt", [](WmfBuilder &w) { w.rec(fn::SetStretchBltMode, {2}); }, 255, 255},
    {"ColorOnColorKeepsOnePixelOfTheBlock",
     [](WmfBuilder &w) { w.rec(fn::SetStretchBltMode, {3}); }, 255, 255},
    {"HalftoneAveragesTheBlock", [](WmfBuilder &w) { w.rec(fn::SetStretchBltMode, {4}); }, 150,
     230},
    {"RestoreDcBringsBackTheModeSaved",
     [](WmfBuilder &w) {
         // Mode 4 is saved before mode 3 replaces it. The word 0xFFFF is -1 and restores the state
         // saved last, so the block must be averaged again.
         w.rec(fn::SetStretchBltMode, {4}).rec(fn::SaveDc, {});
         w.rec(fn::SetStretchBltMode, {3}).rec(fn::RestoreDc, {0xFFFF});
     },
     150, 230},
};

class WmfStretchModeTest : public ::testing::TestWithParam<StretchCase> {};

TEST_P(WmfStretchModeTest, DecidesWhatAShrunkBitmapKeeps)
{
    WmfBuilder wmf = unitFrame();
    GetParam().mode(wmf);
    // Shrinks 8 x 8 source pixels onto 2 x 2, so each result pixel stands for a 4 x 4 block.
    wmf.rec(fn::StretchBlt, joined({0, rop3::SrcCopy, 8, 8, 0, 0, 2, 2, 10, 10}, lineBitmap()));
    const QImage image = play(wmf);
    const QColor first = pixelAt(image, 10, 10);
    // The result must be opaque, as a pixel left clear could pass for black in the checks of red.
    // Red alone is enough after that, since the bitmap is grey.
    EXPECT_EQ(first.alpha(), 255);
    EXPECT_GE(first.red(), GetParam().lowest) << first.name().toStdString();
    EXPECT_LE(first.red(), GetParam().highest) << first.name().toStdString();
    // The last block is all white, so it has to stay white in each mode.
    EXPECT_TRUE(hasColor(image, 11, 11, Qt::white));
}

INSTANTIATE_TEST_SUITE_P(Modes, WmfStretchModeTest, ::testing::ValuesIn(kStretches), ByName{});

// A 2 x 2 pattern: red and white on top, blue and green below.
Bytes quadrantRows()
{
    // A DIB stores its bottom row first, hence blue and green come before red and white. Each row
    // holds 6 bytes of colour and 2 to fill it to a multiple of 4.
    return fromHex("ff0000 00ff00 0000") + fromHex("0000ff ffffff 0000");
}

struct PatternCase {
    const char *name;
    std::function<void(WmfBuilder &)> create;
    // It is 0 when the brush is the first object made, and 1 when a palette was made before it.
    std::uint16_t slot; // the brush's
    QColor topLeft, topRight, bottomLeft, bottomRight;
    friend void PrintTo(const PatternCase &row, std::ostream *os) { *os << row.name; }
};

// Palette entries as CREATEPALETTE stores them: red, green, blue, flags.
constexpr std::uint16_t kYellow[] = {0xFFFF, 0x0000};
// Each word holds its first byte in the low half: 0x00FF, 0x00FF are the bytes FF 00 FF 00, so red
// and blue are full, and green and the flags are 0.
constexpr std::uint16_t kMagenta[] = {0x00FF, 0x00FF};
constexpr std::uint16_t kCyan[] = {0xFF00, 0x00FF};

// Yellow and magenta, selected; it takes object 0 when made first.
void yellowMagentaPalette(WmfBuilder &wmf, std::uint16_t slot)
{
    // The second word counts the entries and has to match the colours that follow. The slot passed
    // in must be the number this palette gets, as it is not worked out here.
    wmf.rec(fn::CreatePalette, {0x0300, 2, kYellow[0], kYellow[1], kMagenta[0], kMagenta[1]});
    wmf.rec(fn::SelectPalette, {slot});
}

const PatternCase kPatterns[] = {
    {"DibPattern",
     [](WmfBuilder &w) {
         // The style word tells how the bitmap after it is stored, and the second word how its
         // colours are named; 0 means the table or the pixels hold the colours themselves.
         w.rec(fn::DibCreatePatternBrush,
               joined({patternStyle::Dib, 0}, dibOf(2, 2, 24, {}, quadrantRows())));
     },
     0, Qt::red, Qt::white, Qt::blue, Qt::green},
    // 0 bits take the text colour (red), 1 bits the background's (blue).
    {"DeviceBitmapPatternInTheTextColours",
     [](WmfBuilder &w) {
         textColors(w, kRed, kBlue);
         w.rec(fn::DibCreatePatternBrush, joined({patternStyle::DeviceBitmap, 0},
                                                 bitmap16Of(2, 2, 2, 1, fromHex("40008000"))));
     },
     0, Qt::red, Qt::blue, Qt::blue, Qt::red},
    {"CreatePatternBrushInTheTextColours",
     [](WmfBuilder &w) {
         textColors(w, kRed, kBlue);
         // In this record 22 filler bytes stand between the bitmap's header and its bits. The
         // header is therefore built with no bits, and these are added after the filler.
         w.rec(fn::CreatePatternBrush,
               wordsOf(bitmap16Of(2, 2, 2, 1, {}) + repeated(22) + fromHex("40008000")));
     },
     0, Qt::red, Qt::blue, Qt::blue, Qt::red},
    // The table's two words name palette entries 1 and 0.
    {"DibPatternInPaletteColours",
     [](WmfBuilder &w) {
         // The palette is made first and takes object 0, which moves the brush to slot 1.
         yellowMagentaPalette(w, 0);
         w.rec(fn::DibCreatePatternBrush,
               joined({patternStyle::Dib, colorUsage::Palette},
                      dibOf(2, 2, 1, fromHex("01000000"), fromHex("40000000 80000000"))));
     },
     1, Qt::yellow, Qt::magenta, Qt::magenta, Qt::yellow},
};

// A way to paint the whole 100 x 100 frame with the selected brush. A shape and a blit must tile
// the pattern alike.
struct PatternFill {
    const char *name;
    std::function<void(WmfBuilder &)> fill;
    friend void PrintTo(const PatternFill &row, std::ostream *os) { *os << row.name; }
};

const PatternFill kPatternFills[] = {
    {"Rectangle", [](WmfBuilder &w) { w.rectangle(0, 0, 100, 100); }},
    {"PatBlt",
     [](WmfBuilder &w) {
         w.rec(fn::PatBlt, {0, rop3::PatCopy, 100, 100, 0, 0});
     }},
};

class WmfPatternBrushTest : public ::testing::TestWithParam<std::tuple<PatternCase, PatternFill>> {
};

TEST_P(WmfPatternBrushTest, TilesThePatternFromTheOrigin)
{
    const auto &[pattern, fill] = GetParam();
    WmfBuilder wmf = unitFrame();
    pattern.create(wmf);
    // The pen is made after the brush and so takes the next slot. With a palette in front the
    // numbers are palette 0, brush 1 and pen 2.
    wmf.pen(kNullPen, 0, 0).select(pattern.slot).select(std::uint16_t(pattern.slot + 1));
    fill.fill(wmf);
    const QImage image = play(wmf);
    // The pattern repeats each 2 pixels from (0, 0), so the even point (50, 50) shows its top left
    // pixel again, and the odd point (51, 51) its bottom right one.
    for (const auto &[at, color] : {std::pair{QPoint(0, 0), pattern.topLeft},
                                    {QPoint(1, 0), pattern.topRight},
                                    {QPoint(0, 1), pattern.bottomLeft},
                                    {QPoint(1, 1), pattern.bottomRight},
                                    {QPoint(50, 50), pattern.topLeft},
                                    {QPoint(51, 51), pattern.bottomRight}}) {
        EXPECT_TRUE(hasColor(image, at.x(), at.y(), color))
            << at.x() << "," << at.y() << " "
            << pixelAt(image, at.x(), at.y()).name().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Brushes, WmfPatternBrushTest,
                         ::testing::Combine(::testing::ValuesIn(kPatterns),
                                            ::testing::ValuesIn(kPatternFills)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// One palette state and the colour a single pixel must get through it. The function may add no
// records, which leaves the default palette in use.
struct PaletteCase {
    const char *name;
    std::function<void(WmfBuilder &)> palette;
    std::uint16_t index; // the one entry of the bitmap's table
    QColor expected;
    friend void PrintTo(const PaletteCase &row, std::ostream *os) { *os << row.name; }
};

// The test palette has yellow as entry 0 and magenta as entry 1. Index 5 is past its end and falls
// back to entry 0.
const PaletteCase kPalettes[] = {
    {"WithoutOneTheDefaultPaletteNamesIt", [](WmfBuilder &) {}, 13, Qt::red},
    {"WithoutOneTheDefaultPalettesSkyBlue", [](WmfBuilder &) {}, 9, QColor(166, 202, 240)},
    {"TheSelectedPaletteNamesIt", [](WmfBuilder &w) { yellowMagentaPalette(w, 0); }, 1,
     Qt::magenta},
    {"AnIndexPastThePaletteNamesItsFirstEntry", [](WmfBuilder &w) { yellowMagentaPalette(w, 0); },
     5, Qt::yellow},
    {"SetPalEntriesChangesTheSelectedOne",
     [](WmfBuilder &w) {
         yellowMagentaPalette(w, 0);
         // The words are the first entry to change, the number of entries and their colours, so
         // magenta at entry 1 turns to cyan.
         w.rec(fn::SetPalEntries, {1, 1, kCyan[0], kCyan[1]});
     },
     1, Qt::cyan},
    {"AnimatePaletteChangesTheSelectedOne",
     [](WmfBuilder &w) {
         yellowMagentaPalette(w, 0);
         w.rec(fn::AnimatePalette, {1, 1, kCyan[0], kCyan[1]});
     },
     1, Qt::cyan},
    {"SetPalEntriesIsKeptInTheSlotForTheNextSelection",
     [](WmfBuilder &w) {
         yellowMagentaPalette(w, 0);
         // Changes entry 0, selects another palette and comes back. Cyan is found again just if
         // the change went into the stored object and not merely into a copy in use.
         w.rec(fn::SetPalEntries, {0, 1, kCyan[0], kCyan[1]});
         w.rec(fn::CreatePalette, {0x0300, 1, kMagenta[0], kMagenta[1]});
         w.rec(fn::SelectPalette, {1}).rec(fn::SelectPalette, {0});
     },
     0, Qt::cyan},
    {"ResizePaletteCutsItsEnd",
     [](WmfBuilder &w) {
         yellowMagentaPalette(w, 0);
         // With one entry left, index 1 lies past the end and gives the first entry, yellow.
         w.rec(fn::ResizePalette, {1});
     },
     1, Qt::yellow},
    {"RestoreDcBringsBackThePaletteSelectedBefore",
     [](WmfBuilder &w) {
         // The state is saved while no palette is selected, so restoring it brings back the
         // default one, where index 13 is red.
         w.rec(fn::SaveDc, {});
         yellowMagentaPalette(w, 0);
         w.rec(fn::RestoreDc, {0xFFFF});
     },
     13, Qt::red},
    {"ADeletedPaletteStaysSelected",
     [](WmfBuilder &w) {
         yellowMagentaPalette(w, 0);
         // Removing the object must not take the palette out of use: entry 1 still gives magenta.
         w.remove(0);
     },
     1, Qt::magenta},
};

class WmfPaletteColorsTest : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(WmfPaletteColorsTest, StretchDibTakesItsColoursThroughThePalette)
{
    WmfBuilder wmf = unitFrame();
    GetParam().palette(wmf);
    // One pixel of index 0, whose table entry names the palette entry.
    Bytes table;
    // The table entry is a 16-bit palette index instead of a colour. A 1-bit bitmap has two
    // entries, so the unused second one is added below as 2 zero bytes.
    picture::put16(table, GetParam().index);
    // The third word says that the table names palette entries. The bits are 4 zero bytes, one
    // filled row, so the pixel has index 0 and is stretched over the whole frame.
    wmf.rec(fn::StretchDib,
            joined({0, rop3::SrcCopy, colorUsage::Palette, 1, 1, 0, 0, 100, 100, 0, 0},
                   dibOf(1, 1, 1, table + repeated(2), repeated(4))));
    const QImage image = play(wmf);
    EXPECT_TRUE(hasColor(image, 50, 50, GetParam().expected))
        << pixelAt(image, 50, 50).name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Palettes, WmfPaletteColorsTest, ::testing::ValuesIn(kPalettes), ByName{});

TEST(WmfPaletteColors, AnEightBitDeviceBitmapTakesTheSelectedPaletteBetweenTheStaticColours)
{
    WmfBuilder wmf = unitFrame();
    yellowMagentaPalette(wmf, 0);
    // The first ten of the 256 indices are static colours, so the selected palette starts at index
    // 10. Pixel 0x0b is 11 and gives entry 1, magenta; 0x0a is 10 and gives entry 0, yellow; 0xff
    // is static again, white. The fourth byte just fills the row.
    wmf.rec(fn::BitBlt, joined({0, rop3::SrcCopy, 0, 0, 1, 3, 10, 10},
                               bitmap16Of(3, 1, 4, 8, fromHex("0b0aff00"))));
    const QImage image = play(wmf);
    EXPECT_TRUE(hasColor(image, 10, 10, Qt::magenta));
    EXPECT_TRUE(hasColor(image, 11, 10, Qt::yellow));
    EXPECT_TRUE(hasColor(image, 12, 10, Qt::white));
}

} // namespace
} // namespace nubario::testing
