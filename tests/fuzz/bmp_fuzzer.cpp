// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// libFuzzer entry for bitmaps: the header check, then Qt's decoder on what
// the check lets through, as the game loads a picture file.

#include "picture/bitmap_check.h"
#include "platform/qt/picture/bitmap_picture.h"
#include "platform/qt/picture/qt_picture.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace nubario::platform;
    const Result<BitmapSize> check = checkBitmap(std::as_bytes(std::span(data, size)));
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const PictureLoad load = decodePicture(bytes, PictureFormat::Bitmap);
    // A refusal says why; nothing the check refuses gets decoded, and what
    // is decoded has the size the headers promise.
    if (load ? load.value() == nullptr : load.error().reason.empty()) {
        __builtin_trap();
    }
    if (!check && load) {
        __builtin_trap();
    }
    if (load) {
        const auto &image = static_cast<const BitmapPicture &>(*load.value()).image();
        if (image.width() != check->width || image.height() != check->height) {
            __builtin_trap();
        }
    }
    return 0;
}
