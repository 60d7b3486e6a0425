// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "test_pictures.h"

#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>

namespace nubario::testing {

// Copies the bytes, so the result may outlive the builder's buffer. The length is passed along
// because the data holds zero bytes that would otherwise end it early.
QByteArray asQByteArray(const Bytes &bytes)
{
    return {reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())};
}

QImage renderOnto(const platform::QtPicture &picture, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // Pixels the picture leaves alone must read as transparent, and a new QImage is not cleared.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    picture.paint(painter, QRectF(0, 0, width, height));
    return image;
}

std::shared_ptr<const platform::QtPicture> decodeOrFail(const QByteArray &bytes,
                                                        platform::PictureFormat format)
{
    platform::PictureLoad load = platform::decodePicture(bytes, format);
    // EXPECT is used because ASSERT cannot return from a function with a result. Callers therefore
    // get null after a failure and have to check for it before they use the picture.
    EXPECT_TRUE(load) << errorOf(load);
    if (!load) {
        return nullptr;
    }
    EXPECT_NE(load.value(), nullptr);
    return std::move(load).value();
}

std::shared_ptr<const platform::QtPicture> decodeOrFail(const Bytes &bytes,
                                                        platform::PictureFormat format)
{
    return decodeOrFail(asQByteArray(bytes), format);
}

QString decodeError(const QByteArray &bytes, platform::PictureFormat format)
{
    return QString::fromStdString(errorOf(platform::decodePicture(bytes, format)));
}

QString decodeError(const Bytes &bytes, platform::PictureFormat format)
{
    return decodeError(asQByteArray(bytes), format);
}

std::string errorOf(const platform::PictureLoad &load)
{
    // The error is read just for a failed load; success gives an empty string, so tests can
    // compare with "".
    return load ? std::string() : load.error().message();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A failed open marks the test as failed but does not stop it; the caller then gets an empty
    // array.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

QString runtimeDir()
{
    // The macro must expand to a string literal, as QStringLiteral accepts nothing else.
    return QStringLiteral(NUBARIO_TEST_RUNTIME_DIR);
}

QColor pixelAt(const QImage &image, int x, int y)
{
    return QColor::fromRgba(image.pixel(x, y));
}

} // namespace nubario::testing
