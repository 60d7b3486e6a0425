// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/windows/qt_embedded_pictures.h"

#include "platform/qt/desktop/qt_resource_paths.h"
#include "platform/qt/windows/qt_cursor.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace nubario::platform {

namespace {

// qFatal ends the program, so the loaders below carry on after their checks without an error path
// of their own.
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

std::shared_ptr<const QtPicture> loadBalloon()
{
    const QString path = QString::fromLatin1(embeddedPicturePath(EmbeddedPicture::Balloon));
    // Holds either a picture or an error, so value() may be taken only after the check below.
    PictureLoad load = decodePicture(readResource(path), PictureFormat::Metafile);
    if (!load) {
        buildFault(path, QString::fromStdString(load.error().message()));
    }
    return std::move(load).value();
}

// Shape 1 and mask 1 black, 0 and 1 white, mask 0 transparent.
QImage loadBullsEye()
{
    const QString maskPath = QString::fromLatin1(kPointerMaskResource);
    const QImage shape = loadImage(QString::fromLatin1(kPointerResource));
    const QImage mask = loadImage(maskPath);
    // The loop below reads both pictures at the same coordinates, so their sizes must agree.
    if (shape.size() != mask.size()) {
        buildFault(maskPath, QStringLiteral("su tamaño no es el del puntero"));
    }
    QImage design(shape.size(), QImage::Format_ARGB32);
    for (int y = 0; y < design.height(); ++y) {
        for (int x = 0; x < design.width(); ++x) {
            // Dark counts as 1 and light as 0, split at the middle of 0 to 255: a mask grey of 40
            // is drawn, while one of 200 is transparent whatever the shape holds.
            const bool drawn = qGray(mask.pixel(x, y)) < 128;
            const bool black = qGray(shape.pixel(x, y)) < 128;
            design.setPixel(x, y,
                            !drawn  ? qRgba(0, 0, 0, 0)
                            : black ? qRgb(0, 0, 0)
                                    : qRgb(255, 255, 255));
        }
    }
    return design;
}

} // namespace

// Loads everything at once, so a damaged resource stops the program here and not when a window
// first needs it. QPixmap requires a QGuiApplication to exist already.
QtEmbeddedPictures::QtEmbeddedPictures()
    : balloon_(loadBalloon()), bullsEye_(loadBullsEye()),
      icon_(QPixmap::fromImage(loadImage(QString::fromLatin1(kIconResource))))
{
}

QCursor QtEmbeddedPictures::bullsEye(qreal ratio) const
{
    // Scaled from the unscaled design on each call, so moving between screens adds no loss. One
    // number serves as both coordinates of the hot spot.
    return scaledCursor(bullsEye_, QPoint(kPointerHotSpot, kPointerHotSpot), ratio,
                        hotSpotUnitsOf(QGuiApplication::platformName()));
}

PictureRef QtEmbeddedPictures::picture(EmbeddedPicture which) const
{
    switch (which) {
    case EmbeddedPicture::Balloon:
        return balloon_;
    }
    return balloon_;
}

} // namespace nubario::platform
