// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <memory>
#include <string_view>

namespace nubario::platform {

// An image a control can show. Opaque to the game: each platform knows how to
// draw its own pictures.
class Picture {
public:
    virtual ~Picture() = default;
};

using PictureRef = std::shared_ptr<const Picture>;

// Pictures built into the windows' design.
enum class EmbeddedPicture {
    Balloon,
};

// Loads the picture files that lie beside the program's executable.
class PictureFiles {
public:
    virtual ~PictureFiles() = default;

    // Reads `fileName` afresh from the program's directory at every call;
    // only its decoding is kept, for as long as the bytes stay the same.
    // A file that cannot be loaded ends the program after an error message,
    // so this returns only with a valid picture.
    virtual PictureRef load(std::string_view fileName) = 0;
};

} // namespace nubario::platform
