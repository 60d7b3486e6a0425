// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/wmf_document.h"
#include "platform/qt/picture/qt_picture.h"

namespace nubario::platform {

// A checked metafile, played afresh at every paint so that it is sharp at
// any size and device pixel ratio.
class MetafilePicture : public QtPicture {
public:
    explicit MetafilePicture(picture::wmf::Document document) : document_(std::move(document)) {}

    void paint(QPainter &painter, const QRectF &target) const override;

    const picture::wmf::Document &document() const { return document_; }

private:
    picture::wmf::Document document_;
};

} // namespace nubario::platform
