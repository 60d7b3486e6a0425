// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "canvas.h"
#include "wmf_writer.h"

#include <string>
#include <vector>

namespace nubario::assets {

// The yin-yang balloon as a placeable metafile (file bytes).
std::string balloonMetafile();

// A metafile that uses every record the player knows, a font it must only
// count and an escape it must skip: the fuzzer's second seed.
std::string samplerMetafile();

struct NamedFile {
    std::string name;
    std::string bytes;
};

// One metafile per record family the player draws, each file named after
// its family: the one list of them (family_samples.cpp).
std::vector<NamedFile> familySamples();
// The samples of the blits (blit_samples.cpp): device bitmaps and stretch
// modes, raster operations, pattern brushes, palette colours.
std::string blitsSample();
std::string rasterOpsSample();
std::string patternsSample();
std::string palettesSample();
// The frame the family samples draw in: 1000 x 1000 logical units of an
// anisotropic window, at 1440 a inch.
WmfWriter framed();

// 41 x 33 burst; colours on the 216-colour cube.
Canvas burstPicture();

// 49 x 33 bonus balloon.
Canvas bonusPicture();

// 32 x 32 window icon; colours on the 216-colour cube.
Canvas iconPicture();

// 32 x 32 bull's-eye pointer, hot spot (15, 15), row by row: `bitmap`
// true is black, `mask` true is shown; shown but not black is white.
struct PointerBits {
    std::vector<bool> bitmap;
    std::vector<bool> mask;
};
PointerBits pointerPicture();

} // namespace nubario::assets
