// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "bench/baseline/baseline_pictures.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPicture>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace nubario::bench {

namespace {

// Draws a two-coloured balloon in two forms, a raster image and a recorded vector drawing, writes
// them to disk as bitmaps and a QPicture file, and reads them back. The file name's suffix decides
// how a file is read: ".pic" is loaded as a QPicture and played into an image of the wanted size,
// the rest goes to QImage. The cache follows the same split but keeps the file's bytes beside the
// decoded picture, so an unchanged file costs a read and a comparison.
constexpr double kFrame = 64;
// Points on the rim and on each bow of the S-curve: 98 + 2 x 48 = 194 per
// half, as in each of the game's two balloon polygons.
constexpr int kRimPoints = 98;
constexpr int kBowPoints = 48;

// Both ends are included, hence the division by points - 1; `points` must be at least 2.
void appendArc(QPolygonF &out, QPointF centre, double radius, double from, double to, int points)
{
    for (int i = 0; i < points; ++i) {
        const double angle = from + (to - from) * i / (points - 1);
        out << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
}

// A yin-yang in a kFrame square: the red half, and the yellow half turned
// about the centre.
void drawVectorBalloon(QPainter &painter)
{
    constexpr double pi = std::numbers::pi;
    const QPointF centre(kFrame / 2, kFrame / 2);
    const double radius = kFrame * 0.48;
    QPolygonF red;
    // With y downwards, pi / 2 is the bottom: the rim runs up the left side to the top, the upper
    // bow bulges right to the centre, the lower bow bulges left back to the bottom. Each arc
    // starts where the last ended, which closes the outline.
    appendArc(red, centre, radius, pi / 2, 3 * pi / 2, kRimPoints);
    appendArc(red, centre - QPointF(0, radius / 2), radius / 2, -pi / 2, pi / 2, kBowPoints);
    appendArc(red, centre + QPointF(0, radius / 2), radius / 2, -pi / 2, -3 * pi / 2, kBowPoints);
    QPolygonF yellow;
    for (const QPointF &point : red) {
        yellow << QPointF(kFrame, kFrame) - point;
    }
    // Width 0 makes a cosmetic pen, one pixel wide whatever scale the picture is played at.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(QColor(255, 0, 0));
    painter.drawPolygon(red, Qt::OddEvenFill);
    painter.setBrush(QColor(255, 255, 0));
    painter.drawPolygon(yellow, Qt::OddEvenFill);
}

} // namespace

QImage baselineBalloonImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(255, 0, 0));
    // The half-pixel inset keeps the one-pixel outline inside the image: at width 49 it runs from
    // 0.5 to 48.5.
    painter.drawEllipse(QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0));
    painter.setBrush(QColor(255, 255, 0));
    // Angles are in sixteenths of a degree, counter-clockwise from three o'clock, so this covers
    // the right half.
    painter.drawPie(QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0), -90 * 16, 180 * 16);
    return image;
}

bool writeBaselineBitmap(const QString &path, QSize size)
{
    return baselineBalloonImage(size).convertToFormat(QImage::Format_RGB888).save(path, "BMP");
}

bool writeBaselineIndexedBitmap(const QString &path, QSize size)
{
    // Alpha is dropped first, so the colour table is built from opaque colours.
    return baselineBalloonImage(size)
        .convertToFormat(QImage::Format_RGB32)
        .convertToFormat(QImage::Format_Indexed8)
        .save(path, "BMP");
}

bool writeBaselineVectorPicture(const QString &path)
{
    QPicture picture;
    QPainter painter(&picture);
    drawVectorBalloon(painter);
    painter.end();
    return picture.save(path);
}

namespace {

bool isVectorPicture(const QString &path)
{
    return path.endsWith(QStringLiteral(".pic"));
}

// A loaded vector picture played into a transparent image of `size`.
QImage playVectorPicture(QPicture &picture, QSize size)
{
    // An empty box would make the scale below divide by zero.
    if (picture.boundingRect().isEmpty()) {
        return {};
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QRectF bounds = picture.boundingRect();
    painter.scale(size.width() / bounds.width(), size.height() / bounds.height());
    // Applied to points before the scale: the box's corner moves to the origin, then the box is
    // stretched to `size`.
    painter.translate(-bounds.topLeft());
    picture.play(&painter);
    return image;
}

} // namespace

QImage loadBaselinePicture(const QString &path, QSize size)
{
    if (!isVectorPicture(path)) {
        return QImage(path);
    }
    QPicture picture;
    return picture.load(path) ? playVectorPicture(picture, size) : QImage();
}

bool BaselinePictureCache::refresh(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    QByteArray bytes = file.readAll();
    Entry &entry = entries_[path];
    // A new entry holds no bytes, so an empty file matches it and nothing is decoded.
    if (bytes == entry.bytes) {
        return true;
    }
    entry.bitmap = QImage();
    entry.vector = QPicture();
    if (isVectorPicture(path)) {
        QBuffer buffer(&bytes);
        if (buffer.open(QIODevice::ReadOnly)) {
            entry.vector.load(&buffer);
        }
    } else {
        entry.bitmap = QImage::fromData(bytes);
    }
    // Kept even when decoding failed, so such a file is not decoded again until its bytes change.
    entry.bytes = std::move(bytes);
    return true;
}

QImage BaselinePictureCache::load(const QString &path, QSize size)
{
    if (!refresh(path)) {
        return {};
    }
    Entry &entry = entries_[path];
    // A vector picture is played anew at each call; only its parse is saved.
    return isVectorPicture(path) ? playVectorPicture(entry.vector, size) : entry.bitmap;
}

BaselinePictureFiles::BaselinePictureFiles()
{
    ok_ = folder_.isValid() && writeBaselineIndexedBitmap(burst(), {41, 33}) &&
          writeBaselineVectorPicture(balloon()) && writeBaselineBitmap(bonus(), {49, 33});
}

} // namespace nubario::bench
