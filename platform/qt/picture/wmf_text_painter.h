// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/wmf_document.h"
#include "picture/wmf_mapping.h"
#include "platform/qt/picture/wmf_reader_names.h"

#include <QFont>

class QPainter;

namespace nubario::platform::wmf {

// What of the device state a text record reads.
struct TextState {
    Font font;
    Color color;
    std::uint16_t align = 0;
    std::int16_t charExtra = 0;
    bool backgroundTransparent = false;
    Color backgroundColor{255, 255, 255};
    std::uint16_t unitsPerInch = 1440; // sizes the default font
};

// The installed face that draws a font: metric-compatible substitutes for
// the common Windows faces, the rest left to the font database's own
// matching.
QString familyFor(const std::string &face);

// The Qt font for `font` at the mapping's scale, on `painter`'s device.
QFont qtFont(const TextState &state, const Mapping &mapping, const QPainter &painter);

// Draws `text` with its alignment point at `reference` (device units) and
// returns the signed horizontal advance in device units.
double drawText(QPainter &painter, const TextShape &text, const TextState &state,
                const Mapping &mapping, QPointF reference);

} // namespace nubario::platform::wmf
