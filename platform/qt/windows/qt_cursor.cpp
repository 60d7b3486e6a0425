// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/windows/qt_cursor.h"

#include "platform/qt/desktop/qt_wayland.h"

#include <QPixmap>

#include <cmath>

namespace nubario::platform {

// Every platform that is not Wayland is treated like xcb, offscreen included.
HotSpotUnits hotSpotUnitsOf(const QString &platformName)
{
    return isWaylandPlatform(platformName) ? HotSpotUnits::Logical : HotSpotUnits::DevicePixels;
}

QCursor scaledCursor(const QImage &design, QPoint hotSpot, qreal ratio, HotSpotUnits units)
{
    // Rounded to whole pixels: at ratio 1.25 a 32-pixel design becomes 40, and a hot spot at 15
    // becomes 19 in device pixels but stays 15 in logical ones.
    const QSize device(static_cast<int>(std::lround(design.width() * ratio)),
                       static_cast<int>(std::lround(design.height() * ratio)));
    // Fast transformation blends no neighbouring pixels, so edges stay hard.
    QPixmap pixmap =
        QPixmap::fromImage(design.scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    pixmap.setDevicePixelRatio(ratio);
    const qreal scale = units == HotSpotUnits::DevicePixels ? ratio : 1.0;
    return QCursor(pixmap, static_cast<int>(std::lround(hotSpot.x() * scale)),
                   static_cast<int>(std::lround(hotSpot.y() * scale)));
}

} // namespace nubario::platform
