// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "tests/fake/fake_platform.h"

namespace nubario::testing {

// Counts the load, runs the hook and only then looks in `missing`, so a name the hook adds there
// fails that very load.
platform::PictureRef FakePictureFiles::load(std::string_view fileName)
{
    ++loads[std::string(fileName)];
    if (onLoad) {
        onLoad(fileName);
    }
    if (missing.contains(fileName)) {
        lastError = "No se puede cargar la imagen \"" + std::string(fileName) + "\"";
        throw ProgramEnded{1};
    }
    return std::make_shared<FakePicture>(std::string(fileName));
}

} // namespace nubario::testing
