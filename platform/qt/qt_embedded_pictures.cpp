// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/qt_embedded_pictures.h"

#include "assets/embedded_pictures.h"

#include <QBitmap>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace nubario::platform {

namespace {

// Turns the pictures built into the program into a metafile picture, a cursor and an icon.
// readResource fetches the bytes, and the load functions decode them and check the result. Every
// failure they detect ends here in qFatal, which does not return, so none of them has an error
// result for its caller to test.
[[noreturn]] void buildFault(const QString &resource, const QString &reason)
{
    qFatal("nubario: el recurso incorporado %s está dañado: %s", qPrintable(resource),
           qPrintable(reason));
}

QByteArray readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        buildFault(path, file.errorString());
    }
    return file.readAll();
}

QImage loadImage(const QString &path)
{
    QImage image;
    if (!image.loadFromData(readResource(path))) {
        buildFault(path, QStringLiteral("no es una imagen legible"));
    }
    return image;
}

QBitmap loadBitmap(const QString &path)
{
    return QBitmap::fromImage(loadImage(path).convertToFormat(QImage::Format_Mono));
}

std::shared_ptr<const QtPicture> loadBalloon()
{
    const QString path = QString::fromLatin1(assets::embeddedPicturePath(EmbeddedPicture::Balloon));
    PictureLoad load = decodePicture(readResource(path), PictureFormat::Metafile);
    if (!load.picture) {
        buildFault(path, load.error);
    }
    return load.picture;
}

QCursor loadBullsEye()
{
    const QString maskPath = QString::fromLatin1(assets::kPointerMaskResource);
    const QBitmap shape = loadBitmap(QString::fromLatin1(assets::kPointerResource));
    const QBitmap mask = loadBitmap(maskPath);
    // Shape and mask are paired pixel by pixel in the cursor, so two bitmaps of different sizes
    // cannot form one.
    if (shape.size() != mask.size()) {
        buildFault(maskPath, QStringLiteral("su tamaño no es el del puntero"));
    }
    return QCursor(shape, mask, assets::kPointerHotSpot, assets::kPointerHotSpot);
}

} // namespace

// All resources are decoded here, so a damaged one stops the program at construction and not at
// first use.
QtEmbeddedPictures::QtEmbeddedPictures()
    : balloon_(loadBalloon()), bullsEye_(loadBullsEye()),
      icon_(QPixmap::fromImage(loadImage(QString::fromLatin1(assets::kIconResource))))
{
}

PictureRef QtEmbeddedPictures::picture(EmbeddedPicture which) const
{
    switch (which) {
    case EmbeddedPicture::Balloon:
        return balloon_;
    }
    // Reached only by a value outside the enumeration; leaving out a default case lets the
    // compiler warn when an enumerator is added.
    return balloon_;
}

} // namespace nubario::platform
