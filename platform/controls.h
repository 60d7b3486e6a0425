// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/picture.h"

#include <string>
#include <string_view>

namespace nubario::platform {

class Label {
public:
    virtual ~Label() = default;
    // Reads back exactly what was last written.
    virtual std::string text() const = 0;
    virtual void setText(std::string_view text) = 0;
};

// A picture stretched to a fixed rectangle, transparent where the picture
// draws nothing, taking presses over the whole rectangle.
class ImageControl {
public:
    virtual ~ImageControl() = default;
    // Twips from the client area's top-left corner; read back exactly.
    virtual double left() const = 0;
    virtual double top() const = 0;
    virtual void setLeft(double twips) = 0;
    virtual void setTop(double twips) = 0;
    virtual void setPicture(PictureRef picture) = 0;
    virtual PictureRef picture() const = 0;
    // Free text the game keeps on the control.
    virtual std::string tag() const = 0;
    virtual void setTag(std::string_view tag) = 0;
};

} // namespace nubario::platform
