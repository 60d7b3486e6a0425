// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/controls.h"
#include "platform/qt/picture/qt_picture.h"
#include "platform/window.h"

#include <QPixmap>
#include <QRect>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QPainter;
class QWidget;

namespace nubario::platform {

// A picture stretched to the control's rectangle, painted by its window.
// Nothing but the picture is painted, so what lies behind shows through where
// it draws nothing, and every point of the rectangle takes presses, which
// its window delivers.
class QtImage final : public ImageControl {
public:
    // Tells screen readers that the name changed.
    using NameChanged = std::function<void()>;

    QtImage(const TwipRect &rect, PictureRef picture, NameChanged onName, QWidget &window);

    // Kept as written; the picture sits at the rounded pixel edges.
    double left() const override { return left_; }
    double top() const override { return top_; }
    void setLeft(double twips) override;
    void setTop(double twips) override;
    void setPicture(PictureRef picture) override;
    PictureRef picture() const override { return picture_; }
    std::string tag() const override { return tag_; }
    // A screen reader hears the tag after the image's name.
    void setTag(std::string_view tag) override;

    // In the window's pixels.
    QRect geometry() const { return geometry_; }
    void paint(QPainter &painter);

private:
    void place();
    // The picture rendered at the control's size and the window's pixel
    // ratio; rendering a metafile costs far more than copying pixels, and
    // most ticks only move.
    const QPixmap &rendering();

    QWidget &window_;
    double left_;
    double top_;
    int width_;
    int height_;
    QRect geometry_;
    PictureRef picture_;
    std::shared_ptr<const QtPicture> drawable_;
    std::string tag_;
    NameChanged onName_;
    QPixmap cache_;
};

} // namespace nubario::platform
