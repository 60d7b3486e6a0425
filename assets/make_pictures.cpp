// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Writes every picture of the game from the drawings in this folder:
//   make_pictures RUNTIME_DIR GENERATED_DIR
// RUNTIME_DIR gets the files read beside the executable; GENERATED_DIR the
// pictures compiled into the program, the desktop icon and the fuzz seed.

#include "image_files.h"
#include "pictures.h"

#include "platform/picture_files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

bool write(const std::filesystem::path &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_pictures: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_pictures RUNTIME_DIR GENERATED_DIR\n");
        return 2;
    }
    using namespace nubario::assets;
    const std::filesystem::path runtime = argv[1];
    const std::filesystem::path generated = argv[2];
    std::error_code error;
    std::filesystem::create_directories(runtime, error);
    std::filesystem::create_directories(generated, error);

    const std::string balloon = balloonMetafile();
    const PointerBits pointer = pointerPicture();
    const Canvas icon = iconPicture();
    using namespace nubario::platform;
    const bool ok = write(runtime / kBalloonPictureFile, balloon) &&
                    write(runtime / kBurstPictureFile, bmp8(burstPicture())) &&
                    write(runtime / kBonusPictureFile, bmp24(bonusPicture())) &&
                    write(generated / "balloon.wmf", balloon) &&
                    write(generated / "pointer.pbm", pbm(32, 32, pointer.bitmap)) &&
                    write(generated / "pointer-mask.pbm", pbm(32, 32, pointer.mask)) &&
                    write(generated / "icon.bmp", bmp8(icon)) &&
                    write(generated / "nubario.xpm", xpm(icon, "nubario")) &&
                    write(generated / "sampler.wmf", samplerMetafile());
    return ok ? 0 : 1;
}
