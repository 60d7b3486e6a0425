// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "bmp_builder.h"

#include "platform/qt/picture/qt_picture.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

namespace nubario::testing {

// The bytes the builders make, for the Qt loader.
QByteArray asQByteArray(const Bytes &bytes);

// Renders onto a transparent ARGB image of `width` x `height`, the picture
// stretched over all of it.
QImage renderOnto(const platform::QtPicture &picture, int width, int height);

// Decodes or fails the test with the loader's reason.
std::shared_ptr<const platform::QtPicture> decodeOrFail(const QByteArray &bytes,
                                                        platform::PictureFormat format);

std::shared_ptr<const platform::QtPicture> decodeOrFail(const Bytes &bytes,
                                                        platform::PictureFormat format);

// The reason a decode failed; empty when it did not fail.
QString decodeError(const QByteArray &bytes, platform::PictureFormat format);
QString decodeError(const Bytes &bytes, platform::PictureFormat format);

// The reason a load failed, as the player reads it; empty when it did not.
std::string errorOf(const platform::PictureLoad &load);

QByteArray readFile(const QString &path);

// Folder of the picture files beside the executable, set by the build.
QString runtimeDir();

// Un-premultiplied colour of one pixel.
QColor pixelAt(const QImage &image, int x, int y);

} // namespace nubario::testing
