// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/qt/picture/qt_picture.h"

#include <QImage>
#include <QSizeF>

namespace nubario::platform {

// Renders `picture` stretched to `size` device-independent pixels into a
// transparent image of size x ratio device pixels, tagged with that ratio,
// so that drawing it at `size` is sharp on a high-density screen. An empty
// size gives a null image.
QImage renderPicture(const QtPicture &picture, const QSize &size, qreal devicePixelRatio);

} // namespace nubario::platform
