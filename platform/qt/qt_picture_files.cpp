// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/qt_picture_files.h"

#include "platform/qt/boxes/qt_message_boxes.h"
#include "platform/qt/desktop/qt_process_exit.h"
#include "platform/qt/desktop/qt_text.h"
#include "platform/qt/picture/qt_picture.h"
#include "platform/qt/windows/qt_window_system.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace nubario::platform {

// Loads pictures from one folder, by default that of the running executable, and treats a failed
// load as the end of the program. load joins folder and name and asks the cache; on an error, fail
// freezes the windows, shows the box and exits. Because fail does not return, load reaches its
// last line only with a picture in hand.
QtPictureFiles::QtPictureFiles(QtMessageBoxes &boxes, QtWindowSystem *windows)
    : QtPictureFiles(boxes, programDirectory(), windows)
{
}

QtPictureFiles::QtPictureFiles(QtMessageBoxes &boxes, QString directory, QtWindowSystem *windows)
    : boxes_(boxes), directory_(std::move(directory)), windows_(windows)
{
}

QString QtPictureFiles::programDirectory()
{
    std::error_code error;
    // Follows the kernel's link to the real executable; the error_code form reports failure
    // without throwing.
    const std::filesystem::path executable = std::filesystem::canonical("/proc/self/exe", error);
    if (error) {
        std::fprintf(stderr, "nubario: no se encuentra la carpeta del programa: %s\n",
                     error.message().c_str());
        exitAtOnce(EXIT_FAILURE);
    }
    return QString::fromStdString(executable.parent_path().string());
}

PictureRef QtPictureFiles::load(std::string_view fileName)
{
    const QString path = QDir(directory_).filePath(toQString(fileName));
    PictureLoad loaded = cache_.load(path);
    if (!loaded) {
        fail(path, QString::fromStdString(loaded.error().message()));
    }
    return std::move(loaded).value();
}

void QtPictureFiles::fail(const QString &path, const QString &reason)
{
    // The box runs the event loop; no tick or press of the game may run
    // under it, since the program ends as soon as it is answered.
    if (windows_) {
        windows_->freezeAll();
    }
    // Both values go into one arg call, so a "%2" inside the path is not taken for the place of
    // the reason.
    boxes_.show(QStringLiteral("No se pudo cargar la imagen \"%1\":\n%2").arg(path, reason),
                Buttons::Ok, Icon::None);
    exitAtOnce(EXIT_FAILURE);
}

} // namespace nubario::platform
