// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/picture/picture_render.h"

#include <QPainter>

#include <cmath>

namespace nubario::platform {

// Paints a picture into a fresh transparent image, with a short list of finished renderings on
// top. rendering() searches that list and on a miss comes here, which calls back the picture's own
// paint().
QImage renderPicture(const QtPicture &picture, const QSize &size, qreal devicePixelRatio)
{
    // The negated comparison also turns away a NaN ratio.
    if (size.isEmpty() || !(devicePixelRatio > 0)) {
        return {};
    }
    // Rounded up so no part is cut off: 33 wide at ratio 1.25 is 41.25, so 42 pixels.
    const QSize pixels(int(std::ceil(size.width() * devicePixelRatio)),
                       int(std::ceil(size.height() * devicePixelRatio)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return {};
    }
    // Set before the painter opens, so that painting is in device-independent units and `size` is
    // the right target.
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    picture.paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

} // namespace nubario::platform

namespace nubario::platform {

QPixmap QtPicture::rendering(const QSize &size, qreal ratio) const
{
    for (const Rendering &kept : renderings_) {
        if (kept.size == size && kept.ratio == ratio) {
            return kept.pixmap;
        }
    }
    QPixmap pixmap = QPixmap::fromImage(renderPicture(*this, size, ratio));
    // The oldest rendering goes first; a hit does not move an entry back.
    if (renderings_.size() == kMaxRenderings) {
        renderings_.erase(renderings_.begin());
    }
    renderings_.push_back(Rendering{size, ratio, pixmap});
    return pixmap;
}

} // namespace nubario::platform
