// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "picture/bitmap_layout.h"

#include "picture/bitmap_decoder.h"

#include <algorithm>
#include <bit>
#include <string>

namespace nubario::picture::bmp {
namespace {

// Parses and validates a bitmap's info header, colour masks and palette position into the
// BitmapLayout the decoder works from. readBitmapLayout reads the fields, then checkDepthAndCoding
// settles the coding, checkDimensions applies the size limits, and readMasks finds the channel
// masks for 16 bits and up. That order is required: the RLE test and readMasks use the coding
// chosen first. Refusals carry the offset of the offending field, or the data's size when bytes
// run out. Pixel data length is left to the decoder.
constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kLargestOs2HeaderBytes = 64;

// Compression codes of the info header.
enum Compression : std::uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitFields = 3, // Huffman 1D in an OS/2 2.x header
    kJpeg = 4,      // RLE24 in an OS/2 2.x header
    kPng = 5,
    kAlphaBitFields = 6,
};

// Field offsets inside the info header.
constexpr std::uint64_t kWidthAt = 4;
constexpr std::uint64_t kPlanesAt = 12;
constexpr std::uint64_t kDepthAt = 14;
constexpr std::uint64_t kCompressionAt = 16;
constexpr std::uint64_t kColorsUsedAt = 32;
constexpr std::uint64_t kMasksAt = 40;

// The offset must already include the position of the info header, so that it counts from the
// first byte of the data.
PictureError at(std::string reason, std::uint64_t offset)
{
    return PictureError{std::move(reason), offset};
}

bool windowsHeader(std::uint32_t size)
{
    return size == kInfoHeaderBytes || size == 52 || size == 56 || size == 108 || size == 124;
}

// OS/2 2.x headers may stop after any field of their 64 bytes.
bool os2Header(std::uint32_t size)
{
    // Sizes 40, 52 and 56 also fit the pattern but are read as Windows headers, which matters
    // because codes 3 and 4 mean different things in the two families.
    return size >= 16 && size <= kLargestOs2HeaderBytes && size % 4 == 0 &&
           size != kInfoHeaderBytes && size != 52 && size != 56;
}

Result<ChannelMask> channel(std::uint32_t mask, std::uint16_t bitsPerPixel, std::uint64_t offset)
{
    // Handled first because a zero mask means an absent channel, yet it would fail the contiguity
    // test below: 32 trailing zeros against an expected end of 0.
    if (mask == 0) {
        return ChannelMask{};
    }
    const auto shift = static_cast<unsigned>(std::countr_zero(mask));
    const auto bits = static_cast<unsigned>(std::popcount(mask));
    // A single block of ones ends exactly at shift + bits. 0x03E0 has shift 5, 5 bits and 22
    // leading zeros, so 10 equals 32 - 22; 0x0005 gives 2 against 3 and is refused.
    if (shift + bits != 32u - static_cast<unsigned>(std::countl_zero(mask))) {
        return at("máscara de color no contigua", offset);
    }
    // At 16 bits per pixel, a mask of 0x00FF0000 ends at bit 24 and could never match anything.
    if (shift + bits > bitsPerPixel) {
        return at("máscara de color más ancha que el píxel", offset);
    }
    return ChannelMask{mask, shift, bits};
}

// Used only to word a refusal. A null result means an unknown code, which the caller prints as a
// number.
const char *compressionName(std::uint32_t code, bool os2)
{
    switch (code) {
    case kRle8:
        return "RLE8";
    case kRle4:
        return "RLE4";
    case kAlphaBitFields:
        return "campos de bits con alfa";
    case kBitFields:
        return os2 ? "Huffman 1D" : "campos de bits";
    case kJpeg:
        return os2 ? "RLE24" : "JPEG";
    case kPng:
        return "PNG";
    default:
        return nullptr;
    }
}

Status checkDepthAndCoding(BitmapLayout &layout, std::uint32_t compression, bool os2,
                           std::uint64_t info)
{
    // An embedded JPEG or PNG declares no depth of its own (0), so its
    // compression is the reason, not the depth.
    if (compression == kJpeg && !os2) {
        return at("mapa de bits con una imagen JPEG dentro: no admitido", info + kCompressionAt);
    }
    if (compression == kPng) {
        return at("mapa de bits con una imagen PNG dentro: no admitido", info + kCompressionAt);
    }
    const auto bpp = layout.bitsPerPixel;
    if (bpp != 1 && bpp != 2 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) {
        return at("profundidad de color no admitida: " + std::to_string(bpp) + " bits",
                  info + kDepthAt);
    }
    // False for OS/2 headers, whose code 3 is Huffman 1D; such a file then fails the test below.
    const bool bitFields = !os2 && (compression == kBitFields || compression == kAlphaBitFields);
    // Uncompressed data is accepted at each depth that got this far, while 2 bits per pixel has no
    // compressed form.
    const bool fits = compression == kRgb || (compression == kRle8 && bpp == 8) ||
                      (compression == kRle4 && bpp == 4) || (bitFields && (bpp == 16 || bpp == 32));
    if (!fits) {
        const char *name = compressionName(compression, os2);
        return at(
            "compresión no admitida: " + (name ? std::string(name) : std::to_string(compression)) +
                " a " + std::to_string(bpp) + " bits por píxel",
            info + kCompressionAt);
    }
    // Set only once the combination has been accepted; later steps and the decoder go by this
    // coding and not by the raw code.
    layout.coding = compression == kRle8   ? BitmapCoding::Rle8
                    : compression == kRle4 ? BitmapCoding::Rle4
                    : bitFields            ? BitmapCoding::BitFields
                                           : BitmapCoding::Plain;
    return kOk;
}

Status checkDimensions(const BitmapLayout &layout, std::uint64_t info)
{
    // The height has already been made positive by the caller, so zero is the only bad value left
    // for it.
    if (layout.width <= 0 || layout.height == 0) {
        return at("dimensiones inválidas: " + std::to_string(layout.width) + "x" +
                      std::to_string(layout.height),
                  info + kWidthAt);
    }
    // The side tests come first and keep the product within 8192 * 8192. 8192x256 is exactly the
    // budget and passes; 8192x257 does not.
    if (layout.width > BitmapLimits::maxSide || layout.height > BitmapLimits::maxSide ||
        layout.width * layout.height > BitmapLimits::maxPixels) {
        return at("mapa de bits demasiado grande: " + std::to_string(layout.width) + "x" +
                      std::to_string(layout.height) + " píxeles (como mucho " +
                      std::to_string(BitmapLimits::maxPixels) + ")",
                  info + kWidthAt);
    }
    return kOk;
}

// The masks of a bit-field pixel, or the fixed ones of a plain 16- or
// 32-bit pixel. Returns where the masks end when they follow the header.
Result<std::uint64_t> readMasks(const ByteView &bytes, BitmapLayout &layout,
                                std::uint32_t headerBytes, std::uint32_t compression,
                                std::uint64_t info)
{
    std::uint64_t end = info + headerBytes;
    std::array<std::uint32_t, 4> raw{};
    std::uint64_t masksAt = info + kMasksAt;
    if (layout.coding == BitmapCoding::BitFields) {
        // Code 6 adds an alpha mask to the usual red, green and blue.
        const std::uint64_t count = compression == kAlphaBitFields ? 4 : 3;
        if (headerBytes == kInfoHeaderBytes) {
            // A 40-byte header has no room for masks, so they follow it as 12 or 16 extra bytes,
            // and the colour table starts after them.
            masksAt = end;
            end += 4 * count;
            if (!bytes.has(masksAt, 4 * count)) {
                return at("máscaras de color incompletas", bytes.size());
            }
        }
        // Longer headers hold the masks inside themselves: three fit in 52 bytes, and from 56
        // bytes on there is a fourth for alpha, which is read even under code 3.
        const std::uint64_t inHeader = headerBytes == kInfoHeaderBytes ? count
                                       : headerBytes >= 56             ? 4
                                                                       : 3;
        for (std::uint64_t i = 0; i < inHeader; ++i) {
            raw[i] = bytes.u32(masksAt + 4 * i);
        }
    } else if (layout.bitsPerPixel == 16) {
        // Five bits per channel, with the top bit unused.
        raw = {0x7C00, 0x03E0, 0x001F, 0};
    } else {
        // Eight bits per channel. The zero alpha mask means the top byte of a plain 32-bit pixel
        // is ignored.
        raw = {0x00FF0000, 0x0000FF00, 0x000000FF, 0};
    }
    // Fixed masks pass through the same conversion, so the decoder gets shift and width in one
    // form for both cases.
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const Result<ChannelMask> mask = channel(raw[i], layout.bitsPerPixel, masksAt + 4 * i);
        if (!mask) {
            return mask.error();
        }
        layout.masks[i] = mask.value();
    }
    layout.alpha = layout.masks[3].bits > 0;
    return end;
}

} // namespace

// The info argument is where the header starts: 14 for a file, 0 for an embedded bitmap. An empty
// pixelOffset means that the pixels follow the table directly.
Result<BitmapLayout> readBitmapLayout(const ByteView &bytes, std::uint64_t info,
                                      std::optional<std::uint64_t> pixelOffset)
{
    if (!bytes.has(info, 4)) {
        return at("mapa de bits demasiado corto para la cabecera", bytes.size());
    }
    const std::uint32_t headerBytes = bytes.u32(info);
    const bool core = headerBytes == kCoreHeaderBytes;
    const bool os2 = os2Header(headerBytes);
    if (!core && !os2 && !windowsHeader(headerBytes)) {
        return at("cabecera de mapa de bits de tamaño desconocido: " + std::to_string(headerBytes) +
                      " bytes",
                  info);
    }
    // With the declared size known to be present, the fields inside it can be read without further
    // tests.
    if (!bytes.has(info, headerBytes)) {
        return at("mapa de bits demasiado corto para la cabecera", bytes.size());
    }
    BitmapLayout layout;
    std::uint32_t compression = kRgb;
    std::uint32_t colorsUsed = 0;
    std::uint16_t planes = 0;
    // The 12-byte header has unsigned 16-bit dimensions, 3-byte palette entries and neither a
    // compression nor a colour count.
    if (core) {
        layout.width = bytes.u16(info + 4);
        layout.height = bytes.u16(info + 6);
        planes = bytes.u16(info + 8);
        layout.bitsPerPixel = bytes.u16(info + 10);
        layout.paletteEntryBytes = 3;
    } else {
        layout.width = bytes.i32(info + kWidthAt);
        layout.height = bytes.i32(info + 8);
        planes = bytes.u16(info + kPlanesAt);
        layout.bitsPerPixel = bytes.u16(info + kDepthAt);
        // A short OS/2 header may end before this field, and the bytes there would belong to the
        // palette; uncompressed is assumed instead. The colour count is guarded the same way.
        compression = headerBytes >= 20 ? bytes.u32(info + kCompressionAt) : kRgb;
        colorsUsed = headerBytes >= 36 ? bytes.u32(info + kColorsUsedAt) : 0;
    }
    // The sign becomes a flag here, ahead of the dimension checks and the decoder, which both
    // expect a positive height.
    if (layout.height < 0) {
        layout.topDown = true;
        layout.height = -layout.height;
    }
    if (planes != 1) {
        return at("número de planos inválido: " + std::to_string(planes),
                  info + (core ? 8 : kPlanesAt));
    }
    if (Status status = checkDepthAndCoding(layout, compression, os2, info); !status) {
        return status.error();
    }
    if (Status status = checkDimensions(layout, info); !status) {
        return status.error();
    }
    const bool rle = layout.coding == BitmapCoding::Rle8 || layout.coding == BitmapCoding::Rle4;
    // decodeRle writes from the bottom row up, so a top-down stream is refused here.
    if (rle && layout.topDown) {
        return at("mapa de bits comprimido de arriba abajo", info + 8);
    }
    // A running end: it starts after the header, moves past masks that follow it, then past the
    // colour table.
    std::uint64_t paletteEnd = info + headerBytes;
    if (layout.bitsPerPixel >= 16) {
        const Result<std::uint64_t> masksEnd =
            readMasks(bytes, layout, headerBytes, compression, info);
        if (!masksEnd) {
            return masksEnd.error();
        }
        paletteEnd = masksEnd.value();
    }
    // A table longer than the depth allows is skipped past; a shorter one
    // leaves the indices it lacks black.
    const std::uint64_t most = layout.bitsPerPixel <= 8 ? 1ull << layout.bitsPerPixel : 0;
    // Past 8 bits the table is an optional hint a file's pixel offset skips.
    const bool tableSkipped = pixelOffset && layout.bitsPerPixel > 8;
    // A count of zero means the full table, 256 entries at 8 bits, and none past 8 bits. An
    // embedded 24-bit bitmap that counts 16 colours still has their 64 bytes skipped.
    std::uint64_t tableEntries = tableSkipped ? 0 : colorsUsed != 0 ? colorsUsed : most;
    // An OS/2 1.x header cannot count its colours: writers that store fewer
    // than the depth allows say so only by where the pixels start.
    if (core && pixelOffset && *pixelOffset >= paletteEnd &&
        *pixelOffset < paletteEnd + tableEntries * layout.paletteEntryBytes) {
        // Example: with the table at 26 and pixels at 74, 48 bytes of 3-byte entries give 16
        // colours. Without this the full table would seem to overlap the pixels and the file would
        // be refused.
        tableEntries = (*pixelOffset - paletteEnd) / layout.paletteEntryBytes;
    }
    layout.paletteAt = paletteEnd;
    // Capped so that the decoder's 256-entry array cannot be overrun, while the line below still
    // skips the full declared length.
    layout.paletteEntries = static_cast<std::uint32_t>(std::min(tableEntries, most));
    paletteEnd += tableEntries * layout.paletteEntryBytes;
    if (paletteEnd > bytes.size()) {
        return at("paleta incompleta", bytes.size());
    }
    layout.pixelsAt = pixelOffset.value_or(paletteEnd);
    // Without a stored offset the fault is missing pixels; with one, the same condition below
    // blames the offset field at byte 10 of the file.
    if (!pixelOffset && layout.pixelsAt >= bytes.size()) {
        return at("datos de píxeles incompletos", bytes.size());
    }
    if (layout.pixelsAt >= bytes.size()) {
        return at("desplazamiento de los píxeles fuera del archivo: " +
                      std::to_string(layout.pixelsAt),
                  10);
    }
    // Can only fail for a stored offset, since otherwise pixelsAt equals paletteEnd. A gap between
    // table and pixels is accepted.
    if (layout.pixelsAt < paletteEnd) {
        return at("desplazamiento de los píxeles dentro de la cabecera o la paleta: " +
                      std::to_string(layout.pixelsAt),
                  10);
    }
    return layout;
}

} // namespace nubario::picture::bmp
