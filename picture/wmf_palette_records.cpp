// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Logical palettes (CREATEPALETTE, SELECTPALETTE and the records that
// change the selected one) and the pattern brushes, whose colours may come
// from that palette.

#include "picture/wmf_bitmap16.h"
#include "picture/wmf_functions.h"
#include "picture/wmf_record_decoder.h"

#include <algorithm>

namespace nubario::picture::wmf {
namespace {

// CREATEPATTERNBRUSH: the device bitmap's fields with a pointer's room
// after them, 18 reserved bytes, then its rows.
constexpr std::uint64_t kPatternFieldsBytes = 14;
constexpr std::uint64_t kPatternReservedBytes = 18;

} // namespace

Status RecordDecoder::decodeCreatePalette()
{
    const std::uint16_t count = uparam(1);
    if (count > kMaxPaletteEntries) {
        return fail("paleta demasiado grande");
    }
    if (!fits(kHeaderWords + 2 + 2u * count)) {
        return tooShort();
    }
    Palette palette;
    palette.entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        palette.entries.push_back(colorAt(2 + 2 * i));
    }
    return createObject(palette);
}

Status RecordDecoder::decodeSelectPalette()
{
    const Result<TableObject> object = objectAt(0);
    if (!object) {
        return object.error();
    }
    const auto *palette = std::get_if<Palette>(&object.value());
    if (!palette) {
        return fail("el objeto no es una paleta");
    }
    read_.palette = *palette;
    read_.paletteSlot = uparam(0);
    return kOk;
}

// SETPALENTRIES, ANIMATEPALETTE and RESIZEPALETTE change the selected
// palette, in its slot too; the default palette does not change.
Status RecordDecoder::decodePaletteChange()
{
    const bool resize = record_.function == fn::ResizePalette;
    Palette &palette = read_.palette;
    if (resize) {
        const std::uint16_t count = uparam(0);
        if (count > kMaxPaletteEntries) {
            return fail("paleta demasiado grande");
        }
        if (!read_.paletteSlot) {
            return kOk;
        }
        palette.entries.resize(count);
    } else {
        const std::uint16_t start = uparam(0);
        const std::uint16_t count = uparam(1);
        if (!fits(kHeaderWords + 2 + 2u * count)) {
            return tooShort();
        }
        if (!read_.paletteSlot) {
            return kOk;
        }
        // Entries past the palette's end are not there to change.
        for (std::uint32_t i = 0; i < count && start + i < palette.entries.size(); ++i) {
            palette.entries[start + i] = colorAt(2 + 2 * i);
        }
    }
    if (const Status kept = objects_.replace(*read_.paletteSlot, palette); !kept) {
        return fail(kept.error().reason);
    }
    return kOk;
}

Status RecordDecoder::chargePixels(std::uint64_t pixels)
{
    if (!work_.chargePixels(pixels)) {
        return fail("dibujo demasiado costoso");
    }
    return kOk;
}

Status RecordDecoder::createPatternBrush(Result<bmp::DecodedBitmap> pattern, bool monochrome)
{
    if (!pattern) {
        return pattern.error();
    }
    if (Status charged = chargePixels(pattern->pixels.size()); !charged) {
        return charged;
    }
    Brush brush;
    brush.style = BrushStyle::Pattern;
    brush.pattern = std::make_shared<const bmp::DecodedBitmap>(std::move(pattern).value());
    brush.monochrome = monochrome;
    return createObject(brush);
}

Status RecordDecoder::decodePatternBrush()
{
    const std::uint64_t at = record_.offset + 2ull * kHeaderWords;
    const std::uint64_t end = record_.offset + 2ull * record_.words;
    Result<DeviceBitmap> decoded = decodeBitmap16(
        bytes_, at, at + kPatternFieldsBytes + kPatternReservedBytes, end, read_.palette);
    if (!decoded) {
        const PictureError &error = decoded.error();
        return PictureError{"mapa de bits incrustado: " + error.reason, error.offset};
    }
    const bool monochrome = decoded->monochrome;
    return createPatternBrush(std::move(decoded).value().bitmap, monochrome);
}

Status RecordDecoder::decodeDibPatternBrush()
{
    const std::uint16_t style = uparam(0);
    const std::uint16_t usage = uparam(1);
    const std::uint64_t at = record_.offset + 2ull * (kHeaderWords + 2);
    // A device bitmap is never 0 wide; a DIB starts with its header's size,
    // whose high word is 0. Writers put DIBs under this style too.
    const bool dibUnderDeviceStyle =
        style == patternStyle::DeviceBitmap && fits(kHeaderWords + 4) && bytes_.u16(at + 2) == 0;
    if (style == patternStyle::DeviceBitmap && !dibUnderDeviceStyle) {
        Result<DeviceBitmap> decoded =
            decodeBitmap16(bytes_, at, at + kBitmap16FieldBytes,
                           record_.offset + 2ull * record_.words, read_.palette);
        if (!decoded) {
            const PictureError &error = decoded.error();
            return PictureError{"mapa de bits incrustado: " + error.reason, error.offset};
        }
        const bool monochrome = decoded->monochrome;
        return createPatternBrush(std::move(decoded).value().bitmap, monochrome);
    }
    if (usage != colorUsage::Rgb && usage != colorUsage::Palette) {
        return fail("uso de colores desconocido");
    }
    return createPatternBrush(dibAt(at, usage == colorUsage::Palette), false);
}

} // namespace nubario::picture::wmf
