// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/wmf_document.h"
#include "platform/qt/picture/wmf_reader_names.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <cstdint>

namespace nubario::platform::wmf {

// The result of a ternary raster operation on one opaque 0xRRGGBB pixel of
// each operand, bit by bit.
std::uint32_t ternaryRop(std::uint8_t code, std::uint32_t pattern, std::uint32_t source,
                         std::uint32_t destination);

// Combines the layers with the device pixels `area` of the image the
// painter draws on, within its clip, by the ternary code. Each layer is
// `area`'s size, or null where the operation does not use it; a source
// pixel of alpha 0 leaves the destination as it was. Operands are taken
// over white, as on paper; a pixel the operation leaves as it found keeps
// its transparency. False, drawing nothing, when the painter does not
// draw on an image.
bool combineOnImage(QPainter &painter, QRect area, const QImage &source, const QImage &pattern,
                    std::uint8_t code);

// `source` brought to `size` as the stretch mode shrinks it, for each axis
// that `size` is smaller on; an axis that grows keeps its pixels.
QImage shrunk(const QImage &source, QSize size, StretchMode mode);

} // namespace nubario::platform::wmf
