// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/bitmap_decoder.h"
#include "platform/qt/picture/qt_picture.h"

#include <QImage>

namespace nubario::platform {

// A decoded bitmap; bitmaps are opaque, so it covers its whole target.
class BitmapPicture : public QtPicture {
public:
    explicit BitmapPicture(QImage image) : image_(std::move(image)) {}

    void paint(QPainter &painter, const QRectF &target) const override;

    const QImage &image() const { return image_; }

private:
    QImage image_;
};

// The decoded pixels as an opaque image, without copying them: bitmaps
// carry no transparency in the game, so any alpha a file holds is dropped.
QImage toImage(picture::bmp::DecodedBitmap bitmap);

} // namespace nubario::platform
