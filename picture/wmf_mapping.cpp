// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "picture/wmf_mapping.h"

#include <algorithm>
#include <cmath>

namespace nubario::picture::wmf {

// `bounds` must have a width and height above zero, because the scales divide by them; Document
// promises that for its frame.
Mapping::Mapping(const Rect &bounds, double unitsPerInch, double targetX, double targetY,
                 double targetWidth, double targetHeight)
    : bounds_(bounds),
      unitsPerInch_(unitsPerInch), targetOrg_{targetX, targetY}, targetExt_{targetWidth,
                                                                            targetHeight}
{
}

// Returns 0 for modes without a fixed unit, which callers use as the test for them. The divisors
// are logical units per inch: at 96 frame units per inch, one twip is 96 / 1440 = 1/15 of a frame
// unit.
double Mapping::frameUnitsPerLogical(MapMode mode, double unitsPerInch)
{
    switch (mode) {
    case MapMode::LoMetric:
        return unitsPerInch / 254;
    case MapMode::HiMetric:
        return unitsPerInch / 2540;
    case MapMode::LoEnglish:
        return unitsPerInch / 100;
    case MapMode::HiEnglish:
        return unitsPerInch / 1000;
    case MapMode::Twips:
        return unitsPerInch / 1440;
    default:
        return 0;
    }
}

// Until a window extent is set, the frame stands in for the window, and a stored origin has no
// effect.
DevicePoint Mapping::windowOrigin() const
{
    return hasWindowExt_ ? windowOrg_ : DevicePoint{double(bounds_.left), double(bounds_.top)};
}

DevicePoint Mapping::windowExtent() const
{
    return hasWindowExt_ ? windowExt_
                         : DevicePoint{double(bounds_.right) - bounds_.left,
                                       double(bounds_.bottom) - bounds_.top};
}

// Until the file states a viewport, it follows the window one to one.
DevicePoint Mapping::viewportExtent() const
{
    return hasViewportExt_ ? viewportExt_ : windowExtent();
}

// The viewport extent that fills the whole target. Once pinned it stays, so later viewport extents
// shrink or enlarge the drawing against it.
DevicePoint Mapping::reference() const
{
    return hasViewportExt_ ? reference_ : windowExtent();
}

// Freezes the viewport at the window's present extent. From then on, a new window extent changes
// the scale instead of taking the viewport along.
void Mapping::pinViewport()
{
    if (!hasViewportExt_) {
        viewportExt_ = windowExtent();
        reference_ = viewportExt_;
        hasViewportExt_ = true;
    }
}

void Mapping::setWindowExt(Point extent)
{
    if (fixedUnits()) {
        return;
    }
    windowExt_ = {double(extent.x), double(extent.y)};
    if (!hasWindowExt_) {
        // The origin set before the first extent counts from here on.
        hasWindowExt_ = true;
    }
}

void Mapping::offsetWindowOrg(Point by)
{
    windowOrg_.x += by.x;
    windowOrg_.y += by.y;
}

void Mapping::scaleWindowExt(const Scale &scale)
{
    if (fixedUnits()) {
        return;
    }
    // Read before hasWindowExt_ changes, so the first scaling starts from the frame's size.
    const DevicePoint ext = windowExtent();
    windowExt_ = {ext.x * scale.xNum / scale.xDen, ext.y * scale.yNum / scale.yDen};
    if (!hasWindowExt_) {
        // Must come before the flag is set: windowOrigin() still answers the frame's corner here,
        // and storing it keeps the origin in place when the window takes over.
        windowOrg_ = windowOrigin();
        hasWindowExt_ = true;
    }
}

void Mapping::setViewportExt(Point extent)
{
    if (fixedUnits()) {
        return;
    }
    viewportExt_ = {double(extent.x), double(extent.y)};
    // Only the first extent becomes the reference. If 1000 is followed by 500, the drawing comes
    // out at half size.
    if (!hasViewportExt_) {
        reference_ = viewportExt_;
        hasViewportExt_ = true;
    }
}

void Mapping::offsetViewportOrg(Point by)
{
    viewportOrg_.x += by.x;
    viewportOrg_.y += by.y;
}

void Mapping::scaleViewportExt(const Scale &scale)
{
    if (fixedUnits()) {
        return;
    }
    // Without this the viewport has no extent of its own to scale, and reference() would keep
    // following the window.
    pinViewport();
    viewportExt_ = {viewportExt_.x * scale.xNum / scale.xDen,
                    viewportExt_.y * scale.yNum / scale.yDen};
}

double Mapping::scaleX() const
{
    // In a fixed mode the extents play no part: logical units become frame units through `k`, then
    // target units through the ratio of target to frame.
    if (const double k = frameUnitsPerLogical(mode_, unitsPerInch_); k > 0) {
        return k * targetExt_.x / (double(bounds_.right) - bounds_.left);
    }
    // Logical to viewport units, then viewport to target units. A window of 1000, a viewport and
    // reference of 1000 and a target 200 wide give 0.2.
    const double s = viewportExtent().x / windowExtent().x * targetExt_.x / reference().x;
    if (mode_ != MapMode::Isotropic) {
        return s;
    }
    const double other = viewportExtent().y / windowExtent().y * targetExt_.y / reference().y;
    // Isotropic uses the smaller magnitude for both axes but keeps each axis's own direction: -0.4
    // against 0.2 gives -0.2.
    return std::copysign(std::min(std::abs(s), std::abs(other)), s);
}

double Mapping::scaleY() const
{
    if (const double k = frameUnitsPerLogical(mode_, unitsPerInch_); k > 0) {
        // Negated because y points upward in the fixed modes and downward in the target.
        return -k * targetExt_.y / (double(bounds_.bottom) - bounds_.top);
    }
    const double s = viewportExtent().y / windowExtent().y * targetExt_.y / reference().y;
    if (mode_ != MapMode::Isotropic) {
        return s;
    }
    const double other = viewportExtent().x / windowExtent().x * targetExt_.x / reference().x;
    return std::copysign(std::min(std::abs(s), std::abs(other)), s);
}

// The viewport origin counts in frame units, so it is taken relative to the frame's corner and
// scaled by the frame's ratio, while the logical offset goes through the full scale. With
// bounds.left 10, a viewport origin of 30 and fx of 0.5, the window origin lands 10 right of the
// target's edge.
DevicePoint Mapping::fixedMap(double x, double y) const
{
    const double fx = targetExt_.x / (double(bounds_.right) - bounds_.left);
    const double fy = targetExt_.y / (double(bounds_.bottom) - bounds_.top);
    return {targetOrg_.x + (viewportOrg_.x - bounds_.left) * fx + (x - windowOrg_.x) * scaleX(),
            targetOrg_.y + (viewportOrg_.y - bounds_.top) * fy + (y - windowOrg_.y) * scaleY()};
}

DevicePoint Mapping::map(double x, double y) const
{
    if (fixedUnits()) {
        return fixedMap(x, y);
    }
    const DevicePoint origin = windowOrigin();
    const DevicePoint ref = reference();
    // The viewport origin is in the file's device units, the reference's.
    const double vx = viewportOrg_.x * targetExt_.x / ref.x;
    // Divides by the reference, not the current viewport extent, so rescaling the viewport does
    // not move its origin: 100 against a reference of 1000 on a target 200 high is 20.
    const double vy = viewportOrg_.y * targetExt_.y / ref.y;
    return {targetOrg_.x + (x - origin.x) * scaleX() + vx,
            targetOrg_.y + (y - origin.y) * scaleY() + vy};
}

} // namespace nubario::picture::wmf
