// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <QCursor>
#include <QImage>
#include <QPoint>

namespace nubario::platform {

// Units in which a platform plugin of Qt 6.4 reads a pixmap cursor's hot
// spot: xcb hands it to the X server as it is, in device pixels; Wayland
// sends it in surface coordinates, which the buffer scale has already
// divided by the device pixel ratio.
// workaround: pointer hot spot units, see qt_workarounds.h.
enum class HotSpotUnits { DevicePixels, Logical };

HotSpotUnits hotSpotUnitsOf(const QString &platformName);

// A pointer of `design`, an ARGB picture at one device pixel a pixel, for a
// screen of `ratio` device pixels a pixel: each design pixel becomes a block
// of device pixels, so the rings keep their size, and the hot spot follows.
// An ARGB pixmap, since a bitmap-and-mask cursor shows nothing on Wayland.
// workaround: pointer as an ARGB picture, see qt_workarounds.h.
QCursor scaledCursor(const QImage &design, QPoint hotSpot, qreal ratio, HotSpotUnits units);

} // namespace nubario::platform
