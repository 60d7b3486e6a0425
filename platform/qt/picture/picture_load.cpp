// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/picture/qt_picture.h"

#include "picture/bitmap_check.h"
#include "picture/wmf_reader.h"
#include "platform/qt/picture/bitmap_picture.h"
#include "platform/qt/picture/metafile_picture.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cstddef>
#include <span>

namespace nubario::platform {
namespace {

// Larger than any bitmap within BitmapLimits, so the check below decides.
constexpr qint64 kMaxFileBytes = qint64{1} << 27;

std::span<const std::byte> asBytes(const QByteArray &bytes)
{
    return {reinterpret_cast<const std::byte *>(bytes.constData()), std::size_t(bytes.size())};
}

PictureLoad failure(const char *reason)
{
    return PictureError{reason, {}};
}

PictureLoad decodeMetafile(const QByteArray &bytes)
{
    Result<wmf::Document> read = wmf::readWmf(asBytes(bytes));
    if (!read) {
        return read.error();
    }
    return std::make_shared<MetafilePicture>(std::move(read).value());
}

PictureLoad decodeBitmap(const QByteArray &bytes)
{
    const Result<BitmapSize> check = checkBitmap(asBytes(bytes));
    if (!check) {
        return check.error();
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The dimensions are already known to be sane, so decoding cannot ask
    // for an absurd allocation.
    QImageReader reader(&buffer, "bmp");
    QImage image = reader.read();
    if (image.isNull() || image.size() != QSize(int(check->width), int(check->height))) {
        return failure("mapa de bits ilegible");
    }
    // Bitmaps carry no transparency here: drop any alpha a 32-bit file holds.
    image = std::move(image).convertToFormat(QImage::Format_RGB32);
    return std::make_shared<BitmapPicture>(std::move(image));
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
    return format == PictureFormat::Metafile ? decodeMetafile(bytes) : decodeBitmap(bytes);
}

PictureLoad loadPictureFile(const QString &path)
{
    const std::optional<PictureFormat> format = pictureFormatFor(path);
    if (!format) {
        return failure("tipo de archivo desconocido");
    }
    const QFileInfo info(path);
    if (!info.exists()) {
        return failure("el archivo no existe");
    }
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
    // Bounded read: the file may have grown since it was measured.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes) {
        return failure("archivo demasiado grande");
    }
    if (file.error() != QFileDevice::NoError) {
        return failure("no se puede leer el archivo");
    }
    return decodePicture(bytes, *format);
}

} // namespace nubario::platform
