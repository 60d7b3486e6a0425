// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "picture/wmf_mapping.h"

#include <algorithm>
#include <cmath>

namespace nubario::platform::wmf {

Mapping::Mapping(const Rect &bounds, double targetX, double targetY, double targetWidth,
                 double targetHeight)
    : bounds_(bounds), targetOrg_{targetX, targetY}, targetExt_{targetWidth, targetHeight}
{
}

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

DevicePoint Mapping::reference() const
{
    return hasViewportExt_ ? reference_ : windowExtent();
}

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
    const DevicePoint ext = windowExtent();
    windowExt_ = {ext.x * scale.xNum / scale.xDen, ext.y * scale.yNum / scale.yDen};
    if (!hasWindowExt_) {
        windowOrg_ = windowOrigin();
        hasWindowExt_ = true;
    }
}

void Mapping::setViewportExt(Point extent)
{
    viewportExt_ = {double(extent.x), double(extent.y)};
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
    pinViewport();
    viewportExt_ = {viewportExt_.x * scale.xNum / scale.xDen,
                    viewportExt_.y * scale.yNum / scale.yDen};
}

double Mapping::scaleX() const
{
    const double s = viewportExtent().x / windowExtent().x * targetExt_.x / reference().x;
    if (mode_ != MapMode::Isotropic) {
        return s;
    }
    const double other = viewportExtent().y / windowExtent().y * targetExt_.y / reference().y;
    return std::copysign(std::min(std::abs(s), std::abs(other)), s);
}

double Mapping::scaleY() const
{
    const double s = viewportExtent().y / windowExtent().y * targetExt_.y / reference().y;
    if (mode_ != MapMode::Isotropic) {
        return s;
    }
    const double other = viewportExtent().x / windowExtent().x * targetExt_.x / reference().x;
    return std::copysign(std::min(std::abs(s), std::abs(other)), s);
}

DevicePoint Mapping::map(double x, double y) const
{
    const DevicePoint origin = windowOrigin();
    const DevicePoint ref = reference();
    // The viewport origin is in the file's device units, the reference's.
    const double vx = viewportOrg_.x * targetExt_.x / ref.x;
    const double vy = viewportOrg_.y * targetExt_.y / ref.y;
    return {targetOrg_.x + (x - origin.x) * scaleX() + vx,
            targetOrg_.y + (y - origin.y) * scaleY() + vy};
}

} // namespace nubario::platform::wmf
