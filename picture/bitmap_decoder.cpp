// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "picture/bitmap_decoder.h"

#include "picture/bitmap_layout.h"
#include "picture/byte_view.h"

#include <algorithm>
#include <array>
#include <string>

namespace nubario::picture::bmp {
namespace {

// Turns bitmap bytes into opaque or alpha-carrying 32-bit pixels, top row first. Both entry points
// cap the input size, have readBitmapLayout parse and validate the headers, and pass the resulting
// BitmapLayout to decode, which allocates the output and picks decodeRle or decodePlain.
// PixelWriter maps stored rows to output rows for both, while readPalette and ChannelScale
// translate indices and bit fields into colours. The decoders test the pixel data's length
// themselves, since the layout only fixes where that data starts.
constexpr std::uint64_t kFileHeaderBytes = 14;
constexpr std::uint64_t kPixelOffsetAt = 10;
constexpr std::uint32_t kOpaque = 0xFF000000u;
// What an index past a short palette shows.
constexpr std::uint32_t kBlack = kOpaque;

PictureError at(const char *reason, std::uint64_t offset)
{
    return PictureError{reason, offset};
}

// Opaque 0xAARRGGBB colours by index; past the table's end, black.
std::array<std::uint32_t, 256> readPalette(const ByteView &bytes, const BitmapLayout &layout)
{
    std::array<std::uint32_t, 256> palette;
    palette.fill(kBlack);
    // readBitmapLayout caps paletteEntries at what the depth can index, at most 256, and has
    // checked that the table lies inside the data.
    for (std::uint32_t i = 0; i < layout.paletteEntries; ++i) {
        const std::uint64_t entry = layout.paletteAt + i * layout.paletteEntryBytes;
        // Entries are stored blue, green, red; a fourth byte, when the entry has one, is ignored.
        palette[i] = kOpaque | std::uint32_t(bytes.u8(entry + 2)) << 16 |
                     std::uint32_t(bytes.u8(entry + 1)) << 8 | bytes.u8(entry);
    }
    return palette;
}

// Exact scaling of one bit field to 8 bits: round(v * 255 / (2^bits - 1)).
class ChannelScale {
public:
    explicit ChannelScale(const ChannelMask &mask, std::uint32_t absent)
        : mask_(mask), absent_(absent)
    {
        // Up to 16 bits the results are computed once, in a table of at most 65536 bytes, so each
        // pixel costs a lookup. Wider fields are scaled pixel by pixel.
        if (mask.bits > 0 && mask.bits <= 16) {
            table_.resize(std::size_t{1} << mask.bits);
            for (std::uint32_t v = 0; v < table_.size(); ++v) {
                table_[v] = scale(v);
            }
        }
    }

    std::uint32_t operator()(std::uint32_t pixel) const
    {
        // Must come before the masking: a field with no bits has no value to scale, so the
        // caller's substitute is used, 0 for a colour and 255 for alpha.
        if (mask_.bits == 0) {
            return absent_;
        }
        const std::uint32_t v = (pixel & mask_.mask) >> mask_.shift;
        return table_.empty() ? scale(v) : table_[v];
    }

private:
    // Past 16 bits without a table: in double precision, the numerator is
    // exact and the quotient's error is far below the 1 / (2^bits - 1) that
    // separates it from the next integer, so the floor is the exact one.
    std::uint8_t scale(std::uint32_t v) const
    {
        const std::uint64_t most = (std::uint64_t{1} << mask_.bits) - 1;
        // Adding half the divisor makes the truncating cast round to nearest. For 5 bits and v =
        // 16: (4080 + 15) / 31 is about 132.1, giving 132, where 4080 / 31 alone would truncate to
        // 131.
        const std::uint64_t half = most / 2;
        return static_cast<std::uint8_t>(static_cast<double>(v * 255ull + half) /
                                         static_cast<double>(most));
    }

    ChannelMask mask_;
    std::uint32_t absent_;
    std::vector<std::uint8_t> table_;
};

// Holds references only, so the layout and the output must outlive it, and the output's pixels
// must already be allocated.
class PixelWriter {
public:
    PixelWriter(const BitmapLayout &layout, DecodedBitmap &out) : layout_(layout), out_(out) {}

    // The output row of the `fileRow`-th row stored.
    std::uint32_t *row(std::int64_t fileRow) const
    {
        // Bottom-up files store the last row first: with height 3, stored row 0 goes to output row
        // 2.
        const std::int64_t y = layout_.topDown ? fileRow : layout_.height - 1 - fileRow;
        return out_.pixels.data() + y * layout_.width;
    }

private:
    const BitmapLayout &layout_;
    DecodedBitmap &out_;
};

Status decodePlain(const ByteView &bytes, const BitmapLayout &layout, DecodedBitmap &out)
{
    const std::uint64_t bpp = layout.bitsPerPixel;
    // Rows are padded to 4 bytes: 3 pixels at 24 bits give (72 + 31) / 32 * 4 = 12, for 9 bytes of
    // colour.
    const std::uint64_t rowBytes = (std::uint64_t(layout.width) * bpp + 31) / 32 * 4;
    const auto rows = std::uint64_t(layout.height);
    // One test covers every row, padding included. The loops for 24 bits and below then read
    // through raw pointers with no further test, so it must stay ahead of them.
    if (!bytes.has(layout.pixelsAt, rowBytes * rows)) {
        return at("datos de píxeles incompletos", bytes.size());
    }
    const PixelWriter writer(layout, out);
    const auto width = std::uint64_t(layout.width);
    if (bpp <= 8) {
        const auto palette = readPalette(bytes, layout);
        const unsigned perByte = 8u / unsigned(bpp);
        const unsigned mask = (1u << bpp) - 1;
        for (std::uint64_t r = 0; r < rows; ++r) {
            std::uint32_t *target = writer.row(std::int64_t(r));
            const std::uint8_t *source = bytes.from(layout.pixelsAt + r * rowBytes);
            // The inner loop advances x and this one advances the byte. Ten pixels at 1 bit use
            // two bytes, and the last six bits of the second are ignored.
            for (std::uint64_t x = 0; x < width; ++source) {
                // The pixels of one byte, from its high bits down.
                for (unsigned i = 1; i <= perByte && x < width; ++i, ++x) {
                    // At 4 bits, i = 1 shifts by 4 and i = 2 by 0, so the high half is the left
                    // pixel.
                    target[x] = palette[(*source >> (8u - unsigned(bpp) * i)) & mask];
                }
            }
        }
        return kOk;
    }
    if (bpp == 24) {
        for (std::uint64_t r = 0; r < rows; ++r) {
            std::uint32_t *target = writer.row(std::int64_t(r));
            const std::uint8_t *source = bytes.from(layout.pixelsAt + r * rowBytes);
            for (std::uint64_t x = 0; x < width; ++x, source += 3) {
                target[x] = kOpaque | std::uint32_t(source[2]) << 16 |
                            std::uint32_t(source[1]) << 8 | source[0];
            }
        }
        return kOk;
    }
    const ChannelScale red(layout.masks[0], 0);
    const ChannelScale green(layout.masks[1], 0);
    const ChannelScale blue(layout.masks[2], 0);
    // Without an alpha mask the scale returns 255, which makes the pixel opaque whatever its
    // unused bits hold.
    const ChannelScale alpha(layout.masks[3], 255);
    for (std::uint64_t r = 0; r < rows; ++r) {
        std::uint32_t *target = writer.row(std::int64_t(r));
        const std::uint64_t from = layout.pixelsAt + r * rowBytes;
        for (std::uint64_t x = 0; x < width; ++x) {
            const std::uint32_t value =
                bpp == 16 ? bytes.u16(from + 2 * x) : bytes.u32(from + 4 * x);
            target[x] = alpha(value) << 24 | red(value) << 16 | green(value) << 8 | blue(value);
        }
    }
    return kOk;
}

// Runs and escapes from the bottom row up. Pixels a run puts past the end
// of its row are dropped (ImageMagick encodes the row padding that way);
// pixels a delta or an early end skips show colour 0, as ImageMagick shows
// them; anything past the last row, a delta out of the image and a stream
// without its end mark are refused.
Status decodeRle(const ByteView &bytes, const BitmapLayout &layout, DecodedBitmap &out)
{
    const bool four = layout.coding == BitmapCoding::Rle4;
    const auto palette = readPalette(bytes, layout);
    // Pixels the stream never writes keep this colour, so the fill has to precede the first code.
    std::fill(out.pixels.begin(), out.pixels.end(), palette[0]);
    const PixelWriter writer(layout, out);
    const std::int64_t width = layout.width;
    const std::int64_t height = layout.height;
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::uint64_t pos = layout.pixelsAt;
    // The pointer follows y while y is inside the image. When y reaches height it keeps its old
    // value, and the y tests before each write stop it from being used.
    std::uint32_t *row = writer.row(0);
    // Pixels that fall past the row are counted, never visited: a long
    // stream of runs past the row costs no more than its bytes.
    const auto visible = [&](unsigned count) {
        // Once x has passed the width the difference is negative and clamps to 0. With width 5 and
        // x 3, a run of 4 shows 2 pixels.
        return unsigned(std::clamp<std::int64_t>(width - x, 0, count));
    };
    // Only called with y inside the image.
    const auto rowAt = [&] { row = writer.row(y); };
    while (true) {
        // Kept so that a refusal names the start of the faulty code instead of the position after
        // it.
        const std::uint64_t code = pos;
        if (!bytes.has(pos, 2)) {
            return at("datos RLE incompletos", bytes.size());
        }
        const std::uint8_t count = bytes.u8(pos);
        const std::uint8_t value = bytes.u8(pos + 1);
        pos += 2;
        if (count > 0) {
            if (y >= height) {
                return at("secuencia RLE más allá de la última fila", code);
            }
            const unsigned shown = visible(count);
            for (unsigned i = 0; i < shown; ++i) {
                // An RLE4 run alternates the two halves of its byte: value 0x12 with count 5 gives
                // 1, 2, 1, 2, 1.
                row[x + i] = palette[four ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value];
            }
            // Advances by the full count, hidden pixels included, so later runs in this row stay
            // hidden too until an end of line resets x.
            x += count;
            continue;
        }
        if (value == 0) {
            x = 0;
            // y may equal height after the last row is closed, leaving room for the end mark; one
            // more end of line is refused.
            if (++y > height) {
                return at("secuencia RLE más allá de la última fila", code);
            }
            if (y < height) {
                rowAt();
            }
        } else if (value == 1) {
            return kOk;
        } else if (value == 2) {
            if (!bytes.has(pos, 2)) {
                return at("datos RLE incompletos", bytes.size());
            }
            x += bytes.u8(pos);
            y += bytes.u8(pos + 1);
            pos += 2;
            // Tested after the move, so a row already overrun by an earlier run refuses a delta
            // even when dx is 0. The start of the row just past the image is still accepted.
            if (x > width || y > height || (y == height && x > 0)) {
                return at("desplazamiento RLE fuera de la imagen", code);
            }
            if (y < height) {
                rowAt();
            }
        } else {
            if (y >= height) {
                return at("secuencia RLE más allá de la última fila", code);
            }
            // Literal pixels are padded to an even byte count: 5 pixels in RLE4 take 3 bytes,
            // padded to 4; 3 pixels in RLE8 also take 4.
            const std::uint64_t data = four ? (value + 1u) / 2u : value;
            const std::uint64_t padded = data + (data & 1u);
            if (!bytes.has(pos, padded)) {
                return at("datos RLE incompletos", bytes.size());
            }
            // Only visible pixels are copied, but pos below skips the whole padded block so that
            // the next code is read from the right place.
            const unsigned shown = visible(value);
            for (unsigned i = 0; i < shown; ++i) {
                const unsigned byte = bytes.u8(pos + (four ? i / 2 : i));
                row[x + i] = palette[four ? (i % 2 == 0 ? byte >> 4 : byte & 0x0F) : byte];
            }
            x += value;
            pos += padded;
        }
    }
}

Result<DecodedBitmap> decode(const ByteView &bytes, const BitmapLayout &layout)
{
    DecodedBitmap out;
    out.width = std::int32_t(layout.width);
    out.height = std::int32_t(layout.height);
    out.alpha = layout.alpha;
    // The layout's pixel budget bounds this allocation to 2048 * 1024 pixels of 4 bytes each, 8
    // MiB.
    out.pixels.assign(std::size_t(layout.width * layout.height), kBlack);
    const bool rle = layout.coding == BitmapCoding::Rle8 || layout.coding == BitmapCoding::Rle4;
    if (Status status = rle ? decodeRle(bytes, layout, out) : decodePlain(bytes, layout, out);
        !status) {
        return status.error();
    }
    return out;
}

} // namespace

Result<DecodedBitmap> decodeBitmapFile(std::span<const std::byte> data)
{
    if (data.size() > BitmapLimits::maxFileBytes) {
        return PictureError{"archivo demasiado grande", {}};
    }
    const ByteView bytes(data);
    if (!bytes.has(0, 2) || bytes.u8(0) != 'B' || bytes.u8(1) != 'M') {
        return PictureError{"no es un mapa de bits (firma inválida)", {}};
    }
    // All 14 bytes must be present before the pixel offset at byte 10 is read.
    if (!bytes.has(0, kFileHeaderBytes)) {
        return at("mapa de bits demasiado corto para la cabecera", bytes.size());
    }
    // Passing the stored offset makes the layout start the pixels there and check that this point
    // lies past the palette.
    const Result<BitmapLayout> layout =
        readBitmapLayout(bytes, kFileHeaderBytes, bytes.u32(kPixelOffsetAt));
    if (!layout) {
        return layout.error();
    }
    return decode(bytes, layout.value());
}

Result<DecodedBitmap> decodeDib(std::span<const std::byte> data)
{
    if (data.size() > BitmapLimits::maxFileBytes) {
        return PictureError{"mapa de bits demasiado grande", {}};
    }
    const ByteView bytes(data);
    // With no file header the info header starts at 0, and the empty offset tells the layout to
    // place the pixels right after the colour table.
    const Result<BitmapLayout> layout = readBitmapLayout(bytes, 0, std::nullopt);
    if (!layout) {
        return layout.error();
    }
    return decode(bytes, layout.value());
}

} // namespace nubario::picture::bmp
