// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "bench/baseline/baseline_pictures.h"

#include <QPainter>

namespace nubario::bench {

QImage baselineBalloonImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(255, 0, 0));
    painter.drawEllipse(QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0));
    painter.setBrush(QColor(255, 255, 0));
    painter.drawPie(QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0), -90 * 16, 180 * 16);
    return image;
}

bool writeBaselineBitmap(const QString &path, QSize size)
{
    return baselineBalloonImage(size).convertToFormat(QImage::Format_RGB888).save(path, "BMP");
}

} // namespace nubario::bench
