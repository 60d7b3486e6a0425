// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/wmf_document.h"
#include "picture/wmf_mapping.h"
#include "platform/qt/picture/wmf_reader_names.h"
#include "platform/qt/picture/wmf_text_fonts.h"
#include "platform/qt/picture/wmf_text_layout.h"

#include <QPointF>
#include <QRectF>

class QPainter;

namespace nubario::platform::wmf {

// Text whose em comes out below this many device pixels is laid out but
// not drawn: the glyphs would not show, and the font machinery reports
// none at such sizes.
constexpr double kSmallestDrawnPixels = 1.0;

// Draws `text` with its alignment point at `reference` (device units) in
// the faces `fonts` resolves, and returns the signed horizontal advance in
// device units. Glyphs far larger than `target` are not drawn.
double drawText(QPainter &painter, const TextShape &text, const TextState &state,
                const Mapping &mapping, QPointF reference, const QRectF &target, TextFonts &fonts);

} // namespace nubario::platform::wmf
