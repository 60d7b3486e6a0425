// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/picture_result.h"
#include "platform/picture.h"

#include <QByteArray>
#include <QPixmap>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace nubario::platform {

// Loading fails the way the picture library does: one result type, with the
// Spanish reason and the byte it lies at.
using picture::PictureError;
using picture::Result;

// A picture the Qt platform can draw: a checked metafile or a decoded bitmap.
class QtPicture : public Picture {
public:
    // Stretches the picture onto `target`, leaving untouched what the picture
    // does not draw.
    virtual void paint(QPainter &painter, const QRectF &target) const = 0;

    // The picture rendered at `size` device-independent pixels for a screen
    // of `ratio` device pixels each, transparent where it draws nothing.
    // Rendered once per size and ratio, so a repaint never plays or scales
    // the picture again; a null pixmap for an empty size or a bad ratio.
    QPixmap rendering(const QSize &size, qreal ratio) const;

private:
    struct Rendering {
        QSize size;
        qreal ratio = 1;
        QPixmap pixmap;
    };
    // Few: a picture is shown at the two balloon sizes, on one or two
    // screens.
    static constexpr std::size_t kMaxRenderings = 8;
    mutable std::vector<Rendering> renderings_;
};

// Either a picture, never null, or, when the data is not a complete,
// well-formed picture, the reason.
using PictureLoad = Result<std::shared_ptr<const QtPicture>>;

enum class PictureFormat { Bitmap, Metafile };

// The format a file name stands for by its ending (".bmp", ".wmf", any case);
// none for any other name.
std::optional<PictureFormat> pictureFormatFor(const QString &fileName);

PictureLoad decodePicture(const QByteArray &bytes, PictureFormat format);

// Reads a whole picture file, afresh; a missing, unreadable or oversized
// file is an error.
Result<QByteArray> readPictureFile(const QString &path);

// Reads and decodes a file, without keeping anything (see PictureCache); a
// missing or unreadable file is an error too.
PictureLoad loadPictureFile(const QString &path);

} // namespace nubario::platform
