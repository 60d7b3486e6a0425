// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/windows/qt_image.h"

#include "platform/qt/windows/qt_twips.h"

#include <QPainter>
#include <QWidget>

namespace nubario::platform {

QtImage::QtImage(const TwipRect &rect, PictureRef picture, NameChanged onName, QWidget &window)
    : window_(window), left_(rect.left), top_(rect.top), width_(rect.width), height_(rect.height),
      geometry_(pixelRect(left_, top_, width_, height_)), onName_(std::move(onName))
{
    setPicture(std::move(picture));
}

void QtImage::setLeft(double twips)
{
    left_ = twips;
    place();
}

void QtImage::setTop(double twips)
{
    top_ = twips;
    place();
}

void QtImage::setPicture(PictureRef picture)
{
    picture_ = std::move(picture);
    drawable_ = std::dynamic_pointer_cast<const QtPicture>(picture_);
    cache_ = QPixmap();
    window_.update(geometry_);
}

void QtImage::setTag(std::string_view tag)
{
    if (tag == tag_) {
        return;
    }
    tag_.assign(tag);
    onName_();
}

void QtImage::place()
{
    const QRect before = geometry_;
    geometry_ = pixelRect(left_, top_, width_, height_);
    if (geometry_ != before) {
        // Where it was and where it is: the rest of the window stays.
        window_.update(before);
        window_.update(geometry_);
    }
}

const QPixmap &QtImage::rendering()
{
    // The picture keeps its renderings too, but finding one costs a search
    // at every paint; a copy of one shares its pixels.
    const qreal ratio = window_.devicePixelRatioF();
    if (cache_.isNull() || cache_.devicePixelRatio() != ratio ||
        cache_.deviceIndependentSize() != QSizeF(geometry_.size())) {
        cache_ = drawable_->rendering(geometry_.size(), ratio);
    }
    return cache_;
}

void QtImage::paint(QPainter &painter)
{
    if (!drawable_ || geometry_.isEmpty()) {
        return;
    }
    painter.drawPixmap(QPointF(geometry_.topLeft()), rendering());
}

} // namespace nubario::platform
