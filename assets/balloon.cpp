// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "pictures.h"
#include "wmf_writer.h"
#include "yinyang.h"

namespace nubario::assets {

namespace {
constexpr std::int16_t kFrame = 2000;
// About 48 pixels across at 96 dots per inch.
constexpr std::uint16_t kUnitsPerInch = 4000;
constexpr std::uint16_t kMapAnisotropic = 8;
constexpr std::uint16_t kTransparent = 1;
constexpr std::uint16_t kAlternate = 1;
constexpr std::uint16_t kSolid = 0;
} // namespace

std::string balloonMetafile()
{
    const YinYangHalves halves = yinYangHalves(kFrame);
    WmfWriter wmf(kFrame, kFrame, kUnitsPerInch);
    wmf.setMapMode(kMapAnisotropic);
    wmf.setWindow(0, 0, kFrame, kFrame);
    wmf.setBkMode(kTransparent);
    wmf.setPolyFillMode(kAlternate);
    // Width 0: one device pixel at any size, the thinnest outline there is.
    const auto outline = wmf.createPen(kSolid, 0, 0, 0, 0);
    const auto red = wmf.createBrush(kSolid, 255, 0, 0);
    const auto yellow = wmf.createBrush(kSolid, 255, 255, 0);
    wmf.selectObject(outline);
    wmf.selectObject(red);
    wmf.polygon(halves.red);
    wmf.selectObject(yellow);
    wmf.polygon(halves.yellow);
    wmf.deleteObject(red);
    wmf.deleteObject(yellow);
    wmf.deleteObject(outline);
    return wmf.bytes();
}

} // namespace nubario::assets
