// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "test_pictures.h"
#include "wmf_builder.h"

#include <QColor>
#include <QImage>

#include <optional>
#include <vector>

namespace nubario::testing {

// Decodes `wmf` (failing the test if it does not decode) and plays it onto a
// transparent `width` x `height` image.
QImage play(const WmfBuilder &wmf, int width = 100, int height = 100);

bool isTransparent(const QImage &image, int x, int y);
// The smallest rectangle holding every pixel more than a quarter opaque.
std::optional<QRect> inkBox(const QImage &image);
bool hasColor(const QImage &image, int x, int y, QColor color);

// A pixel a row expects: of `color`, or (none) left transparent.
struct PixelProbe {
    int x;
    int y;
    std::optional<QColor> color;
};

// Checks every probe, naming the pixel and what it holds when one fails.
void expectPixels(const QImage &image, const std::vector<PixelProbe> &probes);

} // namespace nubario::testing
