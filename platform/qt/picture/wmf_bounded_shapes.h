// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/qt/picture/wmf_reader_names.h"
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

#include <vector>

namespace nubario::platform::wmf {

// Geometry cut down to a box before it reaches QPainter, whose cost grows
// with the area a shape spans, not with what of it shows: an ellipse of a
// million pixels around a balloon costs it 80 ms to fill.

// Whether drawing `box` (device units, pen included) needs cutting for a
// target of `target`: anything much larger than the target.
bool needsBounding(const QRectF &box, const QRectF &target);

// The part of the ellipse in `rect` from parametric angle `start` over
// `sweep` (radians, counter-clockwise on screen), as points flattened to a
// quarter pixel where they lie near `keep` and coarsely elsewhere, so the
// count stays bounded whatever the radius.
void appendEllipseArc(QPolygonF &out, const QRectF &rect, double start, double sweep,
                      const QRectF &keep);

// A closed polygon cut to `box` (Sutherland-Hodgman): within the box it
// fills exactly as the whole polygon does, under either fill rule.
QPolygonF clipPolygon(const QPolygonF &polygon, const QRectF &box);

// An open line cut to `box`: the pieces inside, in order.
std::vector<QPolygonF> clipPolyline(const QPolygonF &line, const QRectF &box);

// `path` flattened and every subpath cut to `box`, as a path with the same
// fill rule.
QPainterPath clipPath(const QPainterPath &path, const QRectF &box);

} // namespace nubario::platform::wmf
