// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// libFuzzer entry for bitmaps: the input as a bitmap file, as the game
// loads one, and as the bare DIB a metafile embeds.

#include "picture/bitmap_decoder.h"
#include "platform/qt/picture/bitmap_picture.h"
#include "platform/qt/picture/qt_picture.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

using namespace nubario::platform;
using namespace nubario::picture::bmp;

// A refusal says why; what is decoded has one pixel per place, within the
// budget.
void checkDecoded(const Result<DecodedBitmap> &decoded)
{
    if (!decoded) {
        if (decoded.error().reason.empty()) {
            __builtin_trap();
        }
        return;
    }
    const DecodedBitmap &bitmap = decoded.value();
    if (bitmap.width <= 0 || bitmap.height <= 0 ||
        std::int64_t{bitmap.width} * bitmap.height > BitmapLimits::maxPixels ||
        bitmap.pixels.size() != std::size_t(bitmap.width) * std::size_t(bitmap.height)) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto bytes = std::as_bytes(std::span(data, size));
    checkDecoded(decodeDib(bytes));
    const Result<DecodedBitmap> file = decodeBitmapFile(bytes);
    checkDecoded(file);
    const QByteArray copy(reinterpret_cast<const char *>(data), qsizetype(size));
    const PictureLoad load = decodePicture(copy, PictureFormat::Bitmap);
    if (load.ok() != file.ok()) {
        __builtin_trap();
    }
    if (load) {
        const auto &image = static_cast<const BitmapPicture &>(*load.value()).image();
        if (image.width() != file->width || image.height() != file->height) {
            __builtin_trap();
        }
    }
    return 0;
}
