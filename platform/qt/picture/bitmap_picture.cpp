// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/picture/bitmap_picture.h"

#include <QPainter>

#include <memory>

namespace nubario::platform {

QImage toImage(picture::bmp::DecodedBitmap bitmap)
{
    if (bitmap.alpha) {
        for (std::uint32_t &pixel : bitmap.pixels) {
            pixel |= 0xFF000000u;
        }
    }
    // The image owns the pixels from here on and frees them with itself.
    auto owner = std::make_unique<std::vector<std::uint32_t>>(std::move(bitmap.pixels));
    auto *bits = reinterpret_cast<uchar *>(owner->data());
    const auto release = [](void *pixels) {
        const std::unique_ptr<std::vector<std::uint32_t>> owned(
            static_cast<std::vector<std::uint32_t> *>(pixels));
    };
    QImage image(bits, bitmap.width, bitmap.height, qsizetype(bitmap.width) * 4,
                 QImage::Format_RGB32, release, owner.get());
    if (!image.isNull()) {
        // The image's cleanup frees the pixels from now on.
        static_cast<void>(owner.release());
    }
    return image;
}

void BitmapPicture::paint(QPainter &painter, const QRectF &target) const
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image_);
    painter.restore();
}

} // namespace nubario::platform
