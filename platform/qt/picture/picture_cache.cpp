// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/picture/picture_cache.h"

namespace nubario::platform {

// Checks the name's ending before any read, so an unknown type fails without touching the kept
// entry. The file is then read in full at every call, and equal bytes return the same shared
// picture.
PictureLoad PictureCache::load(const QString &path)
{
    const std::optional<PictureFormat> format = pictureFormatFor(path);
    if (!format) {
        return PictureError{"tipo de archivo desconocido", {}};
    }
    Result<QByteArray> bytes = readPictureFile(path);
    if (!bytes) {
        entries_.remove(path);
        return bytes.error();
    }
    const auto kept = entries_.constFind(path);
    if (kept != entries_.constEnd() && kept->bytes == bytes.value()) {
        return kept->picture;
    }
    PictureLoad decoded = decodePicture(bytes.value(), *format);
    if (decoded) {
        // Only a successful decode is kept, so a file that stays broken is decoded again at each
        // load.
        entries_.insert(path, Entry{std::move(bytes).value(), decoded.value()});
    } else {
        entries_.remove(path);
    }
    return decoded;
}

} // namespace nubario::platform
