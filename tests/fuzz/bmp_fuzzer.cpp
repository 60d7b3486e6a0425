// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// libFuzzer entry for bitmaps: the header check, then Qt's decoder on what
// the check lets through, as the game loads a picture file.

#include "platform/picture/bitmap_check.h"
#include "platform/picture/bitmap_picture.h"
#include "platform/picture/qt_picture.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace nubario::platform;
    const BitmapCheck check = checkBitmap(std::as_bytes(std::span(data, size)));
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const PictureLoad load = decodePicture(bytes, PictureFormat::Bitmap);
    // Exactly one of a picture and a reason; nothing the check refuses gets
    // decoded, and what is decoded has the size the headers promise.
    if ((load.picture == nullptr) == load.error.isEmpty()) {
        __builtin_trap();
    }
    if (!check.error.empty() && load.picture) {
        __builtin_trap();
    }
    if (load.picture) {
        const auto &image = static_cast<const BitmapPicture &>(*load.picture).image();
        if (image.width() != check.width || image.height() != check.height) {
            __builtin_trap();
        }
    }
    return 0;
}
