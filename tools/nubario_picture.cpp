// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// nubario-picture FILE OUT.png [WIDTHxHEIGHT]: loads FILE with the game's
// own loader and renders it as a balloon would show it, transparent where
// the picture draws nothing. Without a size: a metafile's frame at its own
// units per inch on a 96 dpi screen, a bitmap at its pixels.

#include "platform/qt/desktop/qt_font_config.h"
#include "platform/qt/picture/bitmap_picture.h"
#include "platform/qt/picture/metafile_picture.h"
#include "platform/qt/picture/picture_render.h"
#include "platform/qt/picture/qt_picture.h"

#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>

#include <cmath>
#include <cstdio>

namespace {

// Largest accepted width or height in pixels, itself included.
constexpr int kMaxSide = 16384;
constexpr double kScreenDpi = 96;

// Returns the exit code 1 so that main can report and leave in one statement; bad arguments return
// 2 instead.
int fail(const QString &message)
{
    std::fprintf(stderr, "nubario-picture: %s\n", message.toLocal8Bit().constData());
    return 1;
}

// Gives the size used when the command line sets none. A picture of neither kind yields an invalid
// QSize, which main then refuses as out of range.
QSize naturalSize(const nubario::platform::QtPicture &picture)
{
    using namespace nubario::platform;
    if (const auto *metafile = dynamic_cast<const MetafilePicture *>(&picture)) {
        const auto &document = metafile->document();
        // Pixels per unit, as a floating-point ratio: at 1440 units per inch it is 0.0667, so a
        // box 1000 units wide becomes 67 pixels.
        const double perUnit = kScreenDpi / document.unitsPerInch;
        const auto &box = document.bounds;
        // The floor of 1 keeps a very thin or flat frame from rounding to 0, which main would
        // reject as empty.
        return QSize(std::max(1, int(std::lround((box.right - box.left) * perUnit))),
                     std::max(1, int(std::lround((box.bottom - box.top) * perUnit))));
    }
    if (const auto *bitmap = dynamic_cast<const BitmapPicture *>(&picture)) {
        return bitmap->image().size();
    }
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The fonts the game sees, so the picture is drawn as the game draws it.
    nubario::platform::useOwnFontConfiguration();
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3 || args.size() > 4) {
        std::fprintf(stderr, "uso: nubario-picture ARCHIVO SALIDA.png [ANCHOxALTO]\n");
        return 2;
    }
    QSize size;
    if (args.size() == 4) {
        const auto match =
            QRegularExpression(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$")).match(args[3]);
        if (!match.hasMatch()) {
            std::fprintf(stderr, "nubario-picture: tamaño inválido: %s\n",
                         args[3].toLocal8Bit().constData());
            return 2;
        }
        size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }
    const nubario::platform::PictureLoad load = nubario::platform::loadPictureFile(args[1]);
    if (!load) {
        return fail(args[1] + QStringLiteral(": ") +
                    QString::fromStdString(load.error().message()));
    }
    if (size.isEmpty()) {
        size = naturalSize(*load.value());
    }
    if (size.isEmpty() || size.width() > kMaxSide || size.height() > kMaxSide) {
        return fail(QStringLiteral("tamaño de salida fuera de rango: %1x%2")
                        .arg(size.width())
                        .arg(size.height()));
    }
    const QImage image = nubario::platform::renderPicture(*load.value(), size, 1.0);
    if (image.isNull() || !image.save(args[2], "PNG")) {
        return fail(QStringLiteral("no se puede escribir ") + args[2]);
    }
    return 0;
}
