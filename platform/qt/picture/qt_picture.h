// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/picture_result.h"
#include "platform/picture.h"

#include <QByteArray>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

class QPainter;

namespace nubario::platform {

// A picture the Qt platform can draw: a checked metafile or a decoded bitmap.
class QtPicture : public Picture {
public:
    // Stretches the picture onto `target`, leaving untouched what the picture
    // does not draw.
    virtual void paint(QPainter &painter, const QRectF &target) const = 0;
};

// Either a picture, never null, or, when the data is not a complete,
// well-formed picture, the reason.
using PictureLoad = Result<std::shared_ptr<const QtPicture>>;

enum class PictureFormat { Bitmap, Metafile };

// The format a file name stands for by its ending (".bmp", ".wmf", any case);
// none for any other name.
std::optional<PictureFormat> pictureFormatFor(const QString &fileName);

PictureLoad decodePicture(const QByteArray &bytes, PictureFormat format);

// Reads and decodes a file; a missing or unreadable file is an error too.
PictureLoad loadPictureFile(const QString &path);

} // namespace nubario::platform
