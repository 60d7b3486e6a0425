// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/picture/qt_picture.h"

#include "picture/bitmap_decoder.h"
#include "picture/wmf_reader.h"
#include "platform/qt/picture/bitmap_picture.h"
#include "platform/qt/picture/metafile_picture.h"
#include "platform/qt/picture/picture_cache.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstddef>
#include <span>

namespace nubario::platform {
namespace {

// No reader takes more; a larger file is refused unread.
constexpr qint64 kMaxFileBytes = qint64(
    std::max(picture::bmp::BitmapLimits::maxFileBytes, picture::wmf::ReaderLimits::maxFileBytes));

// A view into `bytes`, not a copy: the array must outlive every use of the span.
std::span<const std::byte> asBytes(const QByteArray &bytes)
{
    return {reinterpret_cast<const std::byte *>(bytes.constData()), std::size_t(bytes.size())};
}

PictureError failure(const char *reason)
{
    return PictureError{reason, {}};
}

PictureLoad decodeMetafile(const QByteArray &bytes)
{
    Result<picture::wmf::Document> read = picture::wmf::readWmf(asBytes(bytes));
    if (!read) {
        return read.error();
    }
    return std::make_shared<MetafilePicture>(std::move(read).value());
}

PictureLoad decodeBitmap(const QByteArray &bytes)
{
    Result<picture::bmp::DecodedBitmap> decoded = picture::bmp::decodeBitmapFile(asBytes(bytes));
    if (!decoded) {
        return decoded.error();
    }
    // The decoded pixels move through toImage into the picture, so the buffer is handed on and not
    // duplicated.
    return std::make_shared<BitmapPicture>(toImage(std::move(decoded).value()));
}

} // namespace

std::optional<PictureFormat> pictureFormatFor(const QString &fileName)
{
    if (fileName.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive)) {
        return PictureFormat::Bitmap;
    }
    if (fileName.endsWith(QLatin1String(".wmf"), Qt::CaseInsensitive)) {
        return PictureFormat::Metafile;
    }
    return std::nullopt;
}

PictureLoad decodePicture(const QByteArray &bytes, PictureFormat format)
{
    // The format alone picks the decoder; the bytes are not examined to choose it, so a bitmap
    // named ".wmf" goes to the metafile reader.
    return format == PictureFormat::Metafile ? decodeMetafile(bytes) : decodeBitmap(bytes);
}

Result<QByteArray> readPictureFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        return failure("el archivo no existe");
    }
    // exists() is true for a directory as well, which is turned away here with its own reason.
    if (!info.isFile()) {
        return failure("no es un archivo");
    }
    if (info.size() > kMaxFileBytes) {
        return failure("archivo demasiado grande");
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return failure("no se puede leer el archivo");
    }
    // A buffer the size measured, and one byte more to see whether the file
    // grew since; if it did, the rest up to the bound.
    QByteArray bytes = file.read(info.size() + 1);
    // With 100 bytes measured, the first read asks for 101. Getting all 101 means the file has
    // grown, and the second read takes what is left, stopping one byte past the bound so that an
    // oversized file can still be told from one that just fits.
    if (bytes.size() > info.size()) {
        bytes += file.read(kMaxFileBytes + 1 - bytes.size());
    }
    // Repeats the bound on what was really read, since the file may have grown after its size was
    // measured.
    if (bytes.size() > kMaxFileBytes) {
        return failure("archivo demasiado grande");
    }
    // read() reports a failure only by returning fewer bytes or none, so the error state must be
    // asked before the bytes count as the whole file.
    if (file.error() != QFileDevice::NoError) {
        return failure("no se puede leer el archivo");
    }
    return bytes;
}

PictureLoad loadPictureFile(const QString &path)
{
    // The cache lives for this call only; the returned shared pointer keeps the picture alive
    // after it.
    return PictureCache().load(path);
}

} // namespace nubario::platform
