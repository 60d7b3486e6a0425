// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/picture.h"
#include "platform/qt/picture/picture_cache.h"

#include <QString>

#include <string_view>

namespace nubario::platform {

class QtMessageBoxes;
class QtWindowSystem;

// The picture files beside the program, read afresh at every load.
class QtPictureFiles final : public PictureFiles {
public:
    // Files from the folder of the running executable. Before a failure's
    // box, every window of `windows` (if given) is frozen.
    explicit QtPictureFiles(QtMessageBoxes &boxes, QtWindowSystem *windows = nullptr);
    QtPictureFiles(QtMessageBoxes &boxes, QString directory, QtWindowSystem *windows = nullptr);

    // A file that cannot be loaded shows an error box naming its full path and
    // the reason, then ends the process with status 1.
    PictureRef load(std::string_view fileName) override;

    const QString &directory() const { return directory_; }

    // The folder of the running program's real executable, from the process
    // itself: links resolved, never the working folder or the environment.
    static QString programDirectory();

private:
    [[noreturn]] void fail(const QString &path, const QString &reason);

    QtMessageBoxes &boxes_;
    QString directory_;
    PictureCache cache_;
    QtWindowSystem *windows_;
};

} // namespace nubario::platform
