// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "pictures.h"
#include "wmf_writer.h"

namespace nubario::assets {

// Records one fixed drawing through a single writer and returns its bytes. Mapping and drawing
// modes come first, then the objects are created, and the shapes fill a three by three grid of
// cells. Selections and modes stay in force from one shape to the next, so the order of the calls
// decides how each shape looks.
std::string samplerMetafile()
{
    WmfWriter wmf(1000, 1000, 1440);
    wmf.setMapMode(8);
    wmf.setWindow(0, 0, 1000, 1000);
    wmf.raw(fn::SetBkMode, {2, 0}); // opaque background, with the optional extra word
    wmf.setBkColor(200, 220, 255);
    wmf.setPolyFillMode(2);
    wmf.setRop2(13);
    const auto font =
        wmf.rawObject(fn::CreateFontIndirect, {0xFFF0, 0, 0, 0, 400, 0, 0, 0, 0x4241, 0});
    const auto dashed = wmf.createPen(1, 0, 0, 0, 160);
    const auto wide = wmf.createPen(0x2200, 30, 0, 120, 0);
    const auto hatched = wmf.createBrush(2, 200, 0, 0, 5);
    const auto solid = wmf.createBrush(0, 255, 160, 0);
    const auto hollow = wmf.createBrush(1, 0, 0, 0);

    wmf.selectObject(dashed);
    wmf.selectObject(hatched);
    wmf.rectangle(30, 30, 300, 300);
    wmf.saveDc();
    wmf.selectObject(wide);
    wmf.selectObject(solid);
    wmf.ellipse(360, 30, 640, 300);
    wmf.arc(fn::Pie, 700, 30, 970, 300, {970, 165}, {835, 30});
    // Brings back the dashed pen and hatched brush selected before saveDc(), so the chord and arc
    // do not use the wide pen.
    wmf.restoreDc(-1);
    wmf.arc(fn::Chord, 30, 360, 300, 640, {30, 500}, {300, 500});
    wmf.arc(fn::Arc, 360, 360, 640, 640, {640, 500}, {360, 500});
    wmf.raw(fn::Escape, {15, 4, 0x6568, 0x6c6c, 0x006f}); // an escape to skip
    wmf.selectObject(wide);
    wmf.polyline({{700, 620}, {760, 380}, {820, 620}, {880, 380}, {940, 620}});
    wmf.moveTo(30, 700);
    wmf.lineTo(300, 970);
    wmf.setRop2(11);
    wmf.lineTo(30, 970); // drawn with the no-op raster operation: invisible
    // Without this the shapes that follow would be drawn with the no-op operation as well.
    wmf.setRop2(13);
    wmf.selectObject(solid);
    // Both outlines run the same way round, so under the winding fill mode set above the inner one
    // is filled, not a hole.
    wmf.polyPolygon({{{360, 700}, {640, 700}, {640, 970}, {360, 970}},
                     {{430, 770}, {570, 770}, {570, 900}, {430, 900}}});
    wmf.selectObject(hollow);
    wmf.polygon({{700, 700}, {970, 835}, {700, 970}});
    wmf.deleteObject(dashed);
    wmf.deleteObject(wide);
    wmf.deleteObject(hatched);
    wmf.deleteObject(solid);
    wmf.deleteObject(hollow);
    // Selected after the last shape, so no drawing depends on it.
    wmf.selectObject(font);
    wmf.deleteObject(font);
    return wmf.bytes();
}

} // namespace nubario::assets
