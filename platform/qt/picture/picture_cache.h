// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/qt/picture/qt_picture.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>

namespace nubario::platform {

// The picture last decoded from each file, kept with the bytes it came
// from. Every load reads the file afresh and decodes only when the bytes
// differ from the last ones, so a pop whose file did not change costs a
// read and a comparison, and a replaced file shows from its next load.
class PictureCache {
public:
    PictureLoad load(const QString &path);

private:
    struct Entry {
        QByteArray bytes;
        std::shared_ptr<const QtPicture> picture;
    };
    QHash<QString, Entry> entries_;
};

} // namespace nubario::platform
