// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "picture/bitmap_check.h"

#include "picture/byte_view.h"

namespace nubario::platform {
namespace {

// Validates a bitmap file held in memory without producing pixels. checkBitmap tests the signature
// and minimum length, readLayout turns the header into a Layout, checkFormat judges that Layout on
// its own, and checkPixels measures palette and pixel data against the real byte count, handing
// RLE streams to checkRle. The order matters, because the arithmetic in checkPixels relies on
// limits checkFormat has enforced. The first failure ends the check and travels back as a
// PictureError.
constexpr std::uint64_t kFileHeaderBytes = 14;

// The fixed underlying type lets readLayout cast whatever 32-bit code the file holds; codes not
// listed here are turned away in checkFormat.
enum class Compression : std::uint32_t { None = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

// The second member stays empty, so these refusals carry a reason but no file offset.
PictureError fault(std::string reason)
{
    return PictureError{std::move(reason), {}};
}

// The defaults also serve the 12-byte header, which readLayout leaves without a compression or a
// colour count.
struct Layout {
    std::uint32_t headerBytes = 0;
    std::int64_t width = 0;
    std::int64_t height = 0; // negative for top-down
    std::uint16_t planes = 0;
    std::uint16_t bitsPerPixel = 0;
    Compression compression = Compression::None;
    std::uint32_t colorsUsed = 0;
    std::uint64_t paletteEntryBytes = 4;
};

bool knownHeaderSize(std::uint32_t size)
{
    // Sizes must match exactly, which lets readLayout use fixed offsets: after 12 the smallest is
    // 40, and the last field read ends at byte 36.
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 64 || size == 108 ||
           size == 124;
}

Result<Layout> readLayout(const ByteView &bytes)
{
    Layout layout;
    // This read needs 18 bytes, a length checkBitmap tests before calling.
    layout.headerBytes = bytes.u32(kFileHeaderBytes);
    if (!knownHeaderSize(layout.headerBytes)) {
        return fault("cabecera de mapa de bits desconocida");
    }
    if (!bytes.has(kFileHeaderBytes, layout.headerBytes)) {
        return fault("mapa de bits demasiado corto para la cabecera");
    }
    const std::uint64_t h = kFileHeaderBytes;
    // This header stores unsigned 16-bit dimensions, so its height cannot be negative, and its
    // palette entries take 3 bytes instead of 4.
    if (layout.headerBytes == 12) {
        layout.width = bytes.u16(h + 4);
        layout.height = bytes.u16(h + 6);
        layout.planes = bytes.u16(h + 8);
        layout.bitsPerPixel = bytes.u16(h + 10);
        layout.paletteEntryBytes = 3;
        return layout;
    }
    // Signed reads keep a negative height, the mark of a top-down image; a negative width is
    // refused later.
    layout.width = bytes.i32(h + 4);
    layout.height = bytes.i32(h + 8);
    layout.planes = bytes.u16(h + 12);
    layout.bitsPerPixel = bytes.u16(h + 14);
    layout.compression = Compression{bytes.u32(h + 16)};
    layout.colorsUsed = bytes.u32(h + 32);
    return layout;
}

Status checkFormat(const Layout &layout)
{
    if (layout.planes != 1) {
        return fault("número de planos inválido");
    }
    if (layout.width <= 0 || layout.height == 0) {
        return fault("dimensiones inválidas");
    }
    // In 64 bits even the lowest 32-bit height can be negated without overflow.
    const std::int64_t rows = layout.height < 0 ? -layout.height : layout.height;
    // The sides are tested first, which keeps the product small. 8192x2048 is exactly maxPixels
    // and passes; 8192x2049 does not.
    if (layout.width > BitmapLimits::maxSide || rows > BitmapLimits::maxSide ||
        layout.width * rows > BitmapLimits::maxPixels) {
        return fault("dimensiones excesivas: " + std::to_string(layout.width) + "x" +
                     std::to_string(rows));
    }
    const auto bpp = layout.bitsPerPixel;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) {
        return fault("profundidad de color no admitida");
    }
    const bool fits = [&] {
        switch (layout.compression) {
        case Compression::None:
            return true;
        case Compression::Rle8:
            return bpp == 8;
        case Compression::Rle4:
            return bpp == 4;
        case Compression::BitFields:
            // The OS/2 header gives 3 another meaning.
            return (bpp == 16 || bpp == 32) && layout.headerBytes != 64;
        }
        // Reached by compression codes outside the enumeration.
        return false;
    }();
    if (!fits) {
        return fault("compresión no admitida");
    }
    const bool rle =
        layout.compression == Compression::Rle8 || layout.compression == Compression::Rle4;
    // checkRle compares its row counter directly with the height, so it needs the positive height
    // that this refusal guarantees.
    if (rle && layout.height < 0) {
        return fault("mapa de bits comprimido invertido");
    }
    return kOk;
}

// Where the palette (and the colour masks that follow a 40-byte header) end.
Result<std::uint64_t> paletteEnd(const Layout &layout)
{
    // Example: 14 + 40 header bytes and 8 bits per pixel with colorsUsed 0 give 54 + 256 * 4 =
    // 1078.
    std::uint64_t end = kFileHeaderBytes + layout.headerBytes;
    if (layout.headerBytes == 40 && layout.compression == Compression::BitFields) {
        // Three 4-byte masks, red, green and blue, sit between this header and the palette.
        end += 12;
    }
    if (layout.bitsPerPixel <= 8) {
        const std::uint64_t most = 1ull << layout.bitsPerPixel;
        if (layout.colorsUsed > most) {
            return fault("paleta inválida");
        }
        // A count of zero means a full table, not an empty one.
        const std::uint64_t colors = layout.colorsUsed == 0 ? most : layout.colorsUsed;
        end += colors * layout.paletteEntryBytes;
    }
    return end;
}

// Walks an RLE stream to its end-of-bitmap mark without writing anything.
Status checkRle(const ByteView &bytes, std::uint64_t at, const Layout &layout)
{
    const bool four = layout.compression == Compression::Rle4;
    const std::int64_t width = layout.width;
    const std::int64_t height = layout.height;
    std::int64_t x = 0;
    std::int64_t y = 0;
    // Moves along the current row, or refuses if the pixels would cross its right edge. The row
    // test is needed because y may equal height once the last row is closed.
    const auto advance = [&](std::int64_t pixels) {
        if (y >= height || x + pixels > width) {
            return false;
        }
        x += pixels;
        return true;
    };
    // Every pass either returns or consumes at least two bytes, so the length test bounds the
    // loop.
    while (true) {
        if (!bytes.has(at, 2)) {
            return fault("datos RLE incompletos");
        }
        const std::uint8_t count = bytes.u8(at);
        const std::uint8_t value = bytes.u8(at + 1);
        at += 2;
        if (count > 0) {
            if (!advance(count)) {
                return fault("secuencia RLE desbordada");
            }
            continue;
        }
        if (value == 0) {
            x = 0;
            // Closing the last row brings y to height, which is allowed before the end mark;
            // closing one more is not.
            if (++y > height) {
                return fault("secuencia RLE desbordada");
            }
        } else if (value == 1) {
            return kOk;
        } else if (value == 2) {
            if (!bytes.has(at, 2)) {
                return fault("datos RLE incompletos");
            }
            const std::int64_t dx = bytes.u8(at);
            const std::int64_t dy = bytes.u8(at + 1);
            at += 2;
            y += dy;
            // With height 4, a jump to x 0, y 4 passes because only the end mark can usefully
            // follow, while x 1, y 4 is refused.
            if (x + dx > width || y > height || (y == height && x + dx > 0)) {
                return fault("secuencia RLE desbordada");
            }
            x += dx;
        } else {
            if (!advance(value)) {
                return fault("secuencia RLE desbordada");
            }
            // Literal pixels are padded to an even byte count: 5 pixels in RLE4 take 3 bytes,
            // padded to 4.
            const std::uint64_t data = four ? (value + 1u) / 2u : value;
            const std::uint64_t padded = data + (data & 1u);
            if (!bytes.has(at, padded)) {
                return fault("datos RLE incompletos");
            }
            at += padded;
        }
    }
}

Status checkPixels(const ByteView &bytes, const Layout &layout)
{
    const std::uint64_t offset = bytes.u32(10);
    const Result<std::uint64_t> end = paletteEnd(layout);
    if (!end) {
        return end.error();
    }
    const std::uint64_t minimum = end.value();
    // Tested before the offset so that a cut palette gets its own reason; afterwards the offset
    // must lie from minimum up to, but not including, the file size.
    if (minimum > bytes.size()) {
        return fault("paleta incompleta");
    }
    if (offset >= bytes.size()) {
        return fault("desplazamiento de los píxeles fuera del archivo");
    }
    if (offset < minimum) {
        return fault("desplazamiento de los píxeles inválido");
    }
    if (layout.compression == Compression::Rle8 || layout.compression == Compression::Rle4) {
        return checkRle(bytes, offset, layout);
    }
    // Rows are padded to 4 bytes: 5 pixels at 8 bits give (40 + 31) / 32 * 4 = 8.
    const std::uint64_t rowBytes =
        (std::uint64_t(layout.width) * layout.bitsPerPixel + 31) / 32 * 4;
    const std::uint64_t rows = layout.height < 0 ? -layout.height : layout.height;
    if (!bytes.has(offset, rowBytes * rows)) {
        return fault("datos de píxeles incompletos");
    }
    return kOk;
}

} // namespace

Result<BitmapSize> checkBitmap(std::span<const std::byte> data)
{
    const ByteView bytes(data);
    if (!bytes.has(0, 2) || bytes.u8(0) != 'B' || bytes.u8(1) != 'M') {
        return fault("no es un mapa de bits (firma inválida)");
    }
    // Covers the file header and the size field after it, the parts read before the header's own
    // length is known.
    if (!bytes.has(0, kFileHeaderBytes + 4)) {
        return fault("mapa de bits demasiado corto para la cabecera");
    }
    const Result<Layout> layout = readLayout(bytes);
    if (!layout) {
        return layout.error();
    }
    if (const Status format = checkFormat(*layout); !format) {
        return format.error();
    }
    if (const Status pixels = checkPixels(bytes, *layout); !pixels) {
        return pixels.error();
    }
    return BitmapSize{layout->width, layout->height < 0 ? -layout->height : layout->height};
}

} // namespace nubario::platform
