// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/wmf_document.h"
#include "platform/qt/picture/wmf_reader_names.h"

class QPainter;
class QRectF;

namespace nubario::platform::wmf {

// Plays a checked metafile onto `painter`, its frame (the window extent when
// the file sets one, else the placeable box) stretched onto `target`.
// Antialiased; touches nothing the file does not draw; leaves the painter's
// state as it found it. Flood fills read back what has been drawn, so they
// are drawn only when the painter's device is a QImage of 32-bit pixels.
void play(const Document &document, QPainter &painter, const QRectF &target);

} // namespace nubario::platform::wmf
