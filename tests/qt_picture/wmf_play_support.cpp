// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "wmf_play_support.h"

#include <gtest/gtest.h>

namespace nubario::testing {

// A failed decode is reported by decodeOrFail and gives back a null image, so a caller that needs
// to stop early can test isNull(). The image is built anew on each call, so two plays never share
// pixels.
QImage play(const WmfBuilder &wmf, int width, int height)
{
    const auto picture = decodeOrFail(wmf.bytes(), platform::PictureFormat::Metafile);
    if (!picture) {
        return {};
    }
    return renderOnto(*picture, width, height);
}

// Only an alpha of exactly 0 passes; the faintest antialiased edge counts as drawn.
bool isTransparent(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) == 0;
}

std::optional<QRect> inkBox(const QImage &image)
{
    // Stays empty until the first inked pixel; an untouched image gives nullopt, not an empty
    // rectangle. Ink at (3, 4) and (7, 9) alone gives a box at (3, 4), 5 wide and 6 high.
    std::optional<QRect> box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 64) {
                box = box ? box->united(QRect(x, y, 1, 1)) : QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// Needs full opacity and each channel within 2, so a half-covered edge pixel fails both this and
// isTransparent.
bool hasColor(const QImage &image, int x, int y, QColor color)
{
    const QColor actual = pixelAt(image, x, y);
    return actual.alpha() == 255 && std::abs(actual.red() - color.red()) <= 2 &&
           std::abs(actual.green() - color.green()) <= 2 &&
           std::abs(actual.blue() - color.blue()) <= 2;
}

void expectPixels(const QImage &image, const std::vector<PixelProbe> &probes)
{
    for (const PixelProbe &probe : probes) {
        if (probe.color) {
            EXPECT_TRUE(hasColor(image, probe.x, probe.y, *probe.color))
                << "(" << probe.x << ", " << probe.y << ") is "
                << pixelAt(image, probe.x, probe.y).name().toStdString() << ", not "
                << probe.color->name().toStdString();
        } else {
            EXPECT_TRUE(isTransparent(image, probe.x, probe.y))
                << "(" << probe.x << ", " << probe.y << ") is drawn";
        }
    }
}

} // namespace nubario::testing
