// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/wmf_document.h"
#include "picture/wmf_mapping.h"
#include "platform/qt/picture/wmf_reader_names.h"
#include "platform/qt/picture/wmf_text_fonts.h"

#include <QtGlobal>

#include <vector>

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

// One character as laid out, in visual order: the face of its chain that
// has it (-1 for none), its glyph there, and where it starts from the
// string's left end, in device units.
struct PlacedGlyph {
    int face = -1;
    quint32 glyph = 0;
    double x = 0;
};

// A text record laid out in device units, relative to its reference
// point, before any escapement.
struct TextLayout {
    const TextFonts::Chain *chain = nullptr;
    double em = 0;      // the em height
    double stretch = 1; // horizontal, from the font's average width
    std::vector<PlacedGlyph> placed;
    double width = 0; // the advance
    double left = 0;  // of the string's left end, from the alignment
    double baseline = 0;
    double ascent = 0;
    double descent = 0;
    double underlinePosition = 0;
    double lineThickness = 0;
};

// Lays `text` out in the faces `fonts` resolves: each character from the
// first face of the chain that has it, at the record's own advances where
// it gives one per character; Hebrew and Arabic runs shaped by Qt's text
// layout on one face (font merging off), in visual order, Arabic joined.
TextLayout layOutText(const TextShape &text, const TextState &state, const Mapping &mapping,
                      TextFonts &fonts);

} // namespace nubario::platform::wmf
