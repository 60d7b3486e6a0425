// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "test_pictures.h"

#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>

namespace nubario::test {

// Helpers that decode pictures, paint them into an image and read back pixels or error texts.
// Their checks are non-fatal, so a failed one marks the test and still returns a value to the
// caller.
QImage renderOnto(const platform::QtPicture &picture, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so whatever the picture leaves unpainted would
    // otherwise be random.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    picture.paint(painter, QRectF(0, 0, width, height));
    return image;
}

std::shared_ptr<const platform::QtPicture> decodeOrFail(const QByteArray &bytes,
                                                        platform::PictureFormat format)
{
    platform::PictureLoad load = platform::decodePicture(bytes, format);
    EXPECT_TRUE(load.picture) << load.error.toStdString();
    EXPECT_TRUE(load.error.isEmpty());
    return load.picture;
}

QString decodeError(const QByteArray &bytes, platform::PictureFormat format)
{
    const platform::PictureLoad load = platform::decodePicture(bytes, format);
    // Exactly one of picture and error must be present.
    EXPECT_EQ(load.picture == nullptr, !load.error.isEmpty());
    return load.error;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // If opening fails, the test is marked and the result is an empty array.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

QString runtimeDir()
{
    return QStringLiteral(NUBARIO_TEST_RUNTIME_DIR);
}

QColor pixelAt(const QImage &image, int x, int y)
{
    // fromRgba keeps the alpha, which the QColor constructor taking a QRgb ignores.
    return QColor::fromRgba(image.pixel(x, y));
}

} // namespace nubario::test
