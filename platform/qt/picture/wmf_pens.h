// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/wmf_document.h"
#include "platform/qt/picture/wmf_reader_names.h"

#include <QBrush>
#include <QPainter>
#include <QPen>

namespace nubario::platform::wmf {

// Qt refuses wider pens (with a warning) and draws them as hairlines.
constexpr double kMaxPenWidth = 32767;

// The pen's width on the device: 0 (one device pixel) for a width of 0 or
// one that maps below a pixel, never above kMaxPenWidth.
double devicePenWidth(const Pen &pen, double scaleX);

// The pen as the format draws it: round caps and joins unless it says
// otherwise; dashes of the device's own lengths, and only on pens of one
// pixel, wider styled pens drawing solid.
QPen qtPen(const Pen &pen, double scaleX, RasterOp op);
QBrush qtBrush(const Brush &brush, RasterOp op);

// How a raster operation combines with what lies below: Qt's own raster
// operation for those that read it, which are exact on opaque pixels only
// and ignore antialiasing; source-over for those that draw a colour.
QPainter::CompositionMode compositionFor(RasterOp op);

} // namespace nubario::platform::wmf
