// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "worst_case_bitmaps.h"

#include "picture/bitmap_decoder.h"

#include <string>

namespace nubario::testing {
namespace {

// Builds encoded bitmaps that make a decoder work hard, either on many pixels or on a long run of
// stream commands. The stream helpers write RLE8 bytes, a builder wraps them in a header and a
// grey palette, and each finished bitmap is stored with the size the decoder is expected to
// report. The content comes from fixed formulas, so each call gives the same bytes.
constexpr std::int32_t kWidth = 2048;
// The division rounds down, so kWidth * kHeight never exceeds maxPixels.
constexpr std::int32_t kHeight = picture::bmp::BitmapLimits::maxPixels / kWidth;

std::vector<std::uint32_t> greys()
{
    std::vector<std::uint32_t> palette;
    for (std::uint32_t i = 0; i < 256; ++i) {
        palette.push_back(i * 0x010101);
    }
    return palette;
}

void append(Bytes &out, std::initializer_list<unsigned> values)
{
    for (unsigned v : values) {
        out.push_back(std::byte(v));
    }
}

// Every row in runs of 255 and a last shorter one.
Bytes encodedRuns(std::int32_t width, std::int32_t height)
{
    Bytes stream;
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; x += 255) {
            // A run is a count byte and an index byte, so 255 is the longest. A row of 4096 takes
            // 16 full runs and one of 16; with the row end that is 36 bytes, or 147458 for 4096
            // rows and the final marker.
            append(stream, {unsigned(std::min(255, width - x)), unsigned(x + y) & 0xFF});
        }
        append(stream, {0, 0});
    }
    append(stream, {0, 1});
    return stream;
}

// Every row in absolute runs of 254 distinct indices.
Bytes absoluteRuns()
{
    Bytes stream;
    for (std::int32_t y = 0; y < kHeight; ++y) {
        for (std::int32_t x = 0; x < kWidth; x += 254) {
            const unsigned count = unsigned(std::min(254, kWidth - x));
            // Zero then a count opens a literal run. Counts below 3 would be read as escapes and
            // odd runs need a pad byte; a row of 2048 gives eight runs of 254 and one of 16, which
            // avoids both.
            append(stream, {0, count});
            for (unsigned i = 0; i < count; ++i) {
                append(stream, {(i * 7 + unsigned(y)) & 0xFF});
            }
        }
        append(stream, {0, 0});
    }
    append(stream, {0, 1});
    return stream;
}

BmpBuilder rle8Bitmap(std::int32_t width, std::int32_t height, Bytes stream)
{
    BmpBuilder bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.bitsPerPixel = 8;
    bmp.compression = 1;
    bmp.palette = greys();
    bmp.pixels = std::move(stream);
    return bmp;
}

BmpBuilder plain(std::uint16_t bits)
{
    BmpBuilder bmp;
    bmp.width = kWidth;
    bmp.height = kHeight;
    bmp.bitsPerPixel = bits;
    if (bits <= 8) {
        bmp.palette = greys();
        bmp.palette.resize(std::size_t{1} << bits);
    }
    // Rounds each row up to a multiple of four bytes, as BMP requires: 2048 pixels take 256 bytes
    // at 1 bit and 6144 at 24.
    const std::size_t rowBytes = (std::size_t(kWidth) * bits + 31) / 32 * 4;
    bmp.pixels.resize(rowBytes * kHeight);
    for (std::size_t i = 0; i < bmp.pixels.size(); ++i) {
        bmp.pixels[i] = std::byte((i * 31) & 0xFF);
    }
    return bmp;
}

} // namespace

std::vector<WorstCase> worstCaseBitmaps()
{
    std::vector<WorstCase> cases;
    // A valid 148 KB file that once took the game from 30 to 304 MB.
    cases.push_back(
        {"Rle8Of4096Square", rle8Bitmap(4096, 4096, encodedRuns(4096, 4096)).bytes(), 0, 0});
    cases.push_back({"Rle8RunsAtTheBudget",
                     rle8Bitmap(kWidth, kHeight, encodedRuns(kWidth, kHeight)).bytes(), kWidth,
                     kHeight});
    cases.push_back({"Rle8AbsoluteAtTheBudget", rle8Bitmap(kWidth, kHeight, absoluteRuns()).bytes(),
                     kWidth, kHeight});
    // One delta over the whole image: every pixel left at colour 0.
    Bytes skip;
    for (std::int32_t y = 0; y < kHeight; y += 255) {
        // The vertical step is one byte, so the skip is split into steps of at most 255 rows that
        // add up to kHeight.
        append(skip, {0, 2, 0, unsigned(std::min(255, kHeight - y))});
    }
    append(skip, {0, 1});
    cases.push_back(
        {"Rle8DeltasOverTheBudget", rle8Bitmap(kWidth, kHeight, skip).bytes(), kWidth, kHeight});
    // Deltas that move nowhere, as many as 128 KiB hold.
    Bytes still;
    // Stops at 131068 bytes, after 32767 deltas; the end marker brings it to 131070, within 128
    // KiB.
    while (still.size() < (128u << 10) - 6) {
        append(still, {0, 2, 0, 0});
    }
    append(still, {0, 1});
    cases.push_back({"Rle8StandingDeltas", rle8Bitmap(16, 16, still).bytes(), 16, 16});
    cases.push_back({"Plain1BitAtTheBudget", plain(1).bytes(), kWidth, kHeight});
    cases.push_back({"Plain8BitAtTheBudget", plain(8).bytes(), kWidth, kHeight});
    cases.push_back({"Plain24BitAtTheBudget", plain(24).bytes(), kWidth, kHeight});
    BmpBuilder fields = plain(32);
    fields.compression = 3;
    // Red, green and blue take ten bits each and alpha the top two; the 124-byte header has room
    // for the alpha mask.
    fields.masks = {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000};
    fields.headerBytes = 124;
    cases.push_back({"BitFields1010102AtTheBudget", fields.bytes(), kWidth, kHeight});
    // A green field of 18 bits: too wide for a table.
    fields.masks = {0xFE000000, 0x01FFFF80, 0x0000007F, 0};
    cases.push_back({"BitFields7187AtTheBudget", fields.bytes(), kWidth, kHeight});
    // Runs of 255 past a one-pixel row, as many as 128 KiB hold.
    Bytes past;
    // Here the two markers bring the stream to exactly 131072 bytes.
    while (past.size() < (128u << 10) - 4) {
        append(past, {255, 1});
    }
    append(past, {0, 0});
    append(past, {0, 1});
    cases.push_back({"Rle8RunsPastTheRow", rle8Bitmap(1, 1, past).bytes(), 1, 1});
    return cases;
}

} // namespace nubario::testing
