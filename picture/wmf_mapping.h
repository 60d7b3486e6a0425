// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/wmf_document.h"

namespace nubario::platform::wmf {

struct DevicePoint {
    double x = 0;
    double y = 0;
};

// Logical to device coordinates. The frame (the window extent once the file
// sets one, else the document's box) always fills the target; viewport
// records then move and scale the drawing relative to the first viewport
// the file states, as they would on the device the file was made for.
// Isotropic mode keeps both axes at the smaller scale.
class Mapping {
public:
    Mapping(const Rect &bounds, double targetX, double targetY, double targetWidth,
            double targetHeight);

    DevicePoint map(double x, double y) const;
    DevicePoint map(Point p) const { return map(p.x, p.y); }
    // Device length of one logical unit on each axis, signed.
    double scaleX() const;
    double scaleY() const;

    void setMode(MapMode mode) { mode_ = mode; }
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

    Rect bounds_;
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

} // namespace nubario::platform::wmf
