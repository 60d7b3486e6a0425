// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/wmf_document.h"

namespace nubario::picture::wmf {

struct DevicePoint {
    double x = 0;
    double y = 0;
};

// Logical to device coordinates. The frame (the window extent once the file
// sets one, else the document's box) always fills the target; viewport
// records then move and scale the drawing relative to the first viewport
// the file states, as they would on the device the file was made for.
// Isotropic mode keeps both axes at the smaller scale.
//
// The metric and English modes and twips give a logical unit a fixed
// length, y growing upward, and ignore every extent record while they hold.
// Their device is the frame itself at `unitsPerInch`: the window origin
// lands on the viewport origin, counted in the frame's units from the
// box's top-left corner, which the target's top-left corner shows.
class Mapping {
public:
    Mapping(const Rect &bounds, double unitsPerInch, double targetX, double targetY,
            double targetWidth, double targetHeight);

    DevicePoint map(double x, double y) const;
    DevicePoint map(Point p) const { return map(p.x, p.y); }
    // Device length of one logical unit on each axis, signed.
    double scaleX() const;
    double scaleY() const;

    void setMode(MapMode mode) { mode_ = mode; }
    bool fixedUnits() const { return frameUnitsPerLogical(mode_, unitsPerInch_) > 0; }

    // Frame units (at `unitsPerInch`) in one logical unit of a mode of
    // fixed units; 0 for any other mode.
    static double frameUnitsPerLogical(MapMode mode, double unitsPerInch);
    void setWindowOrg(Point origin) { windowOrg_ = {double(origin.x), double(origin.y)}; }
    void setWindowExt(Point extent);
    void offsetWindowOrg(Point by);
    void scaleWindowExt(const Scale &scale);
    void setViewportOrg(Point origin) { viewportOrg_ = {double(origin.x), double(origin.y)}; }
    void setViewportExt(Point extent);
    void offsetViewportOrg(Point by);
    void scaleViewportExt(const Scale &scale);

private:
    DevicePoint windowOrigin() const;
    DevicePoint windowExtent() const;
    DevicePoint viewportExtent() const;
    DevicePoint reference() const;
    void pinViewport();

    DevicePoint fixedMap(double x, double y) const;

    Rect bounds_;
    double unitsPerInch_;
    DevicePoint targetOrg_;
    DevicePoint targetExt_;
    MapMode mode_ = MapMode::Anisotropic;
    DevicePoint windowOrg_;
    DevicePoint windowExt_;
    bool hasWindowExt_ = false;
    DevicePoint viewportOrg_;
    DevicePoint viewportExt_;
    bool hasViewportExt_ = false;
    DevicePoint reference_; // the first viewport extent, once there is one
};

} // namespace nubario::picture::wmf
