// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Writes every picture of the game from the drawings in this folder:
//   make_pictures RUNTIME_DIR GENERATED_DIR ICON_SIZE...
// RUNTIME_DIR gets the files read beside the executable; GENERATED_DIR the
// pictures compiled into the program, the fuzz seeds (one metafile per
// record family in GENERATED_DIR/samples), and the desktop icons as an icon
// theme folder: hicolor/NxN/apps/nubario.png for each ICON_SIZE and
// hicolor/scalable/apps/nubario.svg, with the one-colour
// hicolor/symbolic/apps/nubario-symbolic.svg.

#include "icon_scene.h"
#include "image_files.h"
#include "pictures.h"
#include "png_file.h"

#include "platform/picture_files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

bool writeDesktopIcons(const std::filesystem::path &theme, const std::vector<int> &sizes)
{
    using namespace nubario::assets;
    std::error_code error;
    for (const int size : sizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = theme / name / "apps";
        std::filesystem::create_directories(folder, error);
        if (!write(folder / "nubario.png", png(iconCanvas(size)))) {
            return false;
        }
    }
    const std::filesystem::path scalable = theme / "scalable" / "apps";
    const std::filesystem::path symbolic = theme / "symbolic" / "apps";
    std::filesystem::create_directories(scalable, error);
    std::filesystem::create_directories(symbolic, error);
    return write(scalable / "nubario.svg", iconSvg()) &&
           write(symbolic / "nubario-symbolic.svg", iconSymbolicSvg());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_pictures RUNTIME_DIR GENERATED_DIR ICON_SIZE...\n");
        return 2;
    }
    std::vector<int> iconSizes;
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0) {
            std::fprintf(stderr, "make_pictures: %s is not an icon size\n", argv[i]);
            return 2;
        }
        iconSizes.push_back(size);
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
                    write(generated / "sampler.wmf", samplerMetafile()) &&
                    writeDesktopIcons(generated / "hicolor", iconSizes);
    if (!ok) {
        return 1;
    }
    // Afresh, so a family no longer made leaves no file behind.
    std::filesystem::remove_all(generated / "samples", error);
    std::filesystem::create_directories(generated / "samples", error);
    for (const NamedFile &file : familySamples()) {
        if (!write(generated / "samples" / file.name, file.bytes)) {
            return 1;
        }
    }
    return 0;
}
