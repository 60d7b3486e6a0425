// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/picture/qt_picture.h"

#include "platform/picture/bitmap_check.h"
#include "platform/picture/bitmap_picture.h"
#include "platform/picture/metafile_picture.h"
#include "platform/picture/wmf_reader.h"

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

// The span borrows the array's storage, so the QByteArray must outlive it and stay unmodified
// while the span is in use.
std::span<const std::byte> asBytes(const QByteArray &bytes)
{
    return {reinterpret_cast<const std::byte *>(bytes.constData()), std::size_t(bytes.size())};
}

// A failed load carries a null picture and the reason, while the two decoders below return a
// picture with an empty reason on success.
PictureLoad failure(const std::string &reason)
{
    return PictureLoad{nullptr, QString::fromStdString(reason)};
}

PictureLoad decodeMetafile(const QByteArray &bytes)
{
    wmf::ReadResult read = wmf::readWmf(asBytes(bytes));
    if (!read.document) {
        return failure(read.error);
    }
    return PictureLoad{std::make_shared<MetafilePicture>(std::move(*read.document)), {}};
}

// checkBitmap runs before Qt sees the data, so an image it rejects costs no decoding.
PictureLoad decodeBitmap(const QByteArray &bytes)
{
    const BitmapCheck check = checkBitmap(asBytes(bytes));
    if (!check.error.empty()) {
        return failure(check.error);
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The dimensions are already known to be sane, so decoding cannot ask
    // for an absurd allocation.
    QImageReader reader(&buffer, "bmp");
    QImage image = reader.read();
    // Qt parses the header on its own, so its size is compared with the one already checked. A
    // disagreement is reported like a failed decode.
    if (image.isNull() || image.size() != QSize(int(check.width), int(check.height))) {
        return failure("mapa de bits ilegible");
    }
    // Bitmaps carry no transparency here: drop any alpha a 32-bit file holds.
    image = std::move(image).convertToFormat(QImage::Format_RGB32);
    return PictureLoad{std::make_shared<BitmapPicture>(std::move(image)), {}};
}

} // namespace

// The format comes from the name's ending, ignoring case, and not from the content: "A.BMP" counts
// as a bitmap. `format` is written only when the result is true.
bool pictureFormatFor(const QString &fileName, PictureFormat &format)
{
    if (fileName.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive)) {
        format = PictureFormat::Bitmap;
        return true;
    }
    if (fileName.endsWith(QLatin1String(".wmf"), Qt::CaseInsensitive)) {
        format = PictureFormat::Metafile;
        return true;
    }
    return false;
}

PictureLoad decodePicture(const QByteArray &bytes, PictureFormat format)
{
    return format == PictureFormat::Metafile ? decodeMetafile(bytes) : decodeBitmap(bytes);
}

PictureLoad loadPictureFile(const QString &path)
{
    PictureFormat format{};
    if (!pictureFormatFor(path, format)) {
        return failure("tipo de archivo desconocido");
    }
    const QFileInfo info(path);
    if (!info.exists()) {
        return failure("el archivo no existe");
    }
    if (!info.isFile()) {
        return failure("no es un archivo");
    }
    // A file of exactly 134217728 bytes still passes; this early test spares reading a larger one.
    if (info.size() > kMaxFileBytes) {
        return failure("archivo demasiado grande");
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return failure("no se puede leer el archivo");
    }
    // Bounded read: the file may have grown since it was measured.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    // One byte beyond the limit was requested, so a file that grew shows up here as too large
    // instead of being cut short silently.
    if (bytes.size() > kMaxFileBytes) {
        return failure("archivo demasiado grande");
    }
    // QFile::read can return an empty or short array on failure, so the file's error state is what
    // tells a failed read from a short file.
    if (file.error() != QFileDevice::NoError) {
        return failure("no se puede leer el archivo");
    }
    return decodePicture(bytes, format);
}

} // namespace nubario::platform
