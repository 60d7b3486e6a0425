// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/controls.h"
#include "platform/qt/picture/qt_picture.h"
#include "platform/window.h"

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace nubario::platform {

// A picture stretched to the control's rectangle. Nothing but the picture is
// painted, so what lies behind shows through where it draws nothing, and
// every point of the rectangle takes presses.
class QtImage final : public QWidget, public ImageControl {
public:
    using PressHandler = std::function<void(const MousePress &)>;

    QtImage(const TwipRect &rect, PictureRef picture, PressHandler onPress, QWidget *parent);

    // Kept as written; the widget sits at the rounded pixel edges.
    double left() const override { return left_; }
    double top() const override { return top_; }
    void setLeft(double twips) override;
    void setTop(double twips) override;
    void setPicture(PictureRef picture) override;
    PictureRef picture() const override { return picture_; }
    std::string tag() const override { return tag_; }
    // A screen reader hears the tag after the image's name.
    void setTag(std::string_view tag) override;

    // Reports a press at `at`, in the control's own pixels.
    void press(QPointF at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent *event) override;
    // A double click's second press reaches this too (QWidget forwards it).
    // A press made while another button is held is left to the window.
    void mousePressEvent(QMouseEvent *event) override;

private:
    void place();
    // The picture rendered at the widget's size and pixel ratio; rendering a
    // metafile costs far more than copying pixels, and most ticks only move.
    const QPixmap &rendering();

    double left_;
    double top_;
    int width_;
    int height_;
    PictureRef picture_;
    std::shared_ptr<const QtPicture> drawable_;
    std::string tag_;
    PressHandler onPress_;
    QPixmap cache_;
};

} // namespace nubario::platform
