// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/wmf_document.h"
#include "platform/qt/picture/wmf_reader_names.h"

#include <QImage>
#include <QRect>

#include <optional>
#include <vector>

class QPainter;

namespace nubario::platform::wmf {

// What a flood fill reaches, in device pixels: `reached` covers `box` row
// by row.
struct FloodArea {
    QRect box;
    std::vector<bool> reached;
};

// The image a painter draws on, when its pixels can be read back: a QImage
// of 32-bit pixels. Any other device (a widget, a pixmap, a recording) has
// nothing to read, and a flood fill on it draws nothing.
const QImage *readableImage(const QPainter &painter);

// The pixels 4-connected to `seed` within `bounds` (device pixels) that a
// fill of `mode` reaches; none when the seed itself stops it. Pixels are
// read as they show on white paper, the unpainted ones being transparent.
// A border pixel is at most 1.5 times as far from `color` as from the
// seed's colour, as an antialiased edge pixel blending 40 % or more of the
// border is, so such an edge holds the fill as a drawn one would; a surface
// is made of the pixels within a few levels of `color`. Each pixel of
// `bounds` is visited once at most.
std::optional<FloodArea> floodArea(const QImage &image, QPoint seed, const QRect &bounds,
                                   FloodMode mode, Color color);

} // namespace nubario::platform::wmf
