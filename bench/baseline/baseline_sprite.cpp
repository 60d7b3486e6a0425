// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "bench/baseline/baseline_sprite.h"

#include <QPainter>
#include <utility>

namespace nubario::bench {

// Holds one image and one press callback; setImage swaps the picture and asks for a repaint, and
// paintEvent scales the current image to the widget, so their sizes may differ.
BaselineSprite::BaselineSprite(QImage image, std::function<void()> onPress, QWidget *parent)
    : QWidget(parent), image_(std::move(image)), onPress_(std::move(onPress))
{
    setAutoFillBackground(false);
}

void BaselineSprite::setImage(QImage image)
{
    image_ = std::move(image);
    update();
}

void BaselineSprite::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(rect(), image_);
}

void BaselineSprite::mousePressEvent(QMouseEvent *)
{
    // Needs a callback that is set: calling an empty std::function throws.
    onPress_();
}

} // namespace nubario::bench
