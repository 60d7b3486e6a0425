// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/picture.h"
#include "platform/qt/picture/qt_picture.h"

#include <QCursor>
#include <QIcon>
#include <QImage>

#include <memory>

namespace nubario::platform {

// The pictures built into the program: decoded once, at start. One that does
// not decode is a fault of the build, so the program stops with a message.
class QtEmbeddedPictures {
public:
    QtEmbeddedPictures();

    PictureRef picture(EmbeddedPicture which) const;
    // The bull's-eye pointer for a screen of `ratio` device pixels a pixel;
    // its hot spot is the rings' centre.
    QCursor bullsEye(qreal ratio) const;
    // The pointer as designed, one pixel a pixel: opaque black and white,
    // transparent elsewhere.
    const QImage &bullsEyeDesign() const { return bullsEye_; }
    const QIcon &icon() const { return icon_; }

private:
    std::shared_ptr<const QtPicture> balloon_;
    QImage bullsEye_;
    QIcon icon_;
};

} // namespace nubario::platform
