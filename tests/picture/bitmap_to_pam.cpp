// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Decodes a bitmap file with the game's decoder and writes its pixels as a
// PAM image (RGB_ALPHA) on standard output, for comparison with other
// readers; a refusal goes to standard error with exit status 1.
//   bitmap_to_pam FILE > OUT.pam

#include "picture/bitmap_decoder.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: bitmap_to_pam ARCHIVO\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "no se puede leer %s\n", argv[1]);
        return 2;
    }
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto bytes = std::as_bytes(std::span(raw));
    const auto decoded = nubario::picture::bmp::decodeBitmapFile(bytes);
    if (!decoded) {
        std::fprintf(stderr, "%s\n", decoded.error().message().c_str());
        return 1;
    }
    const auto &bitmap = decoded.value();
    std::printf("P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n",
                bitmap.width, bitmap.height);
    std::vector<unsigned char> out;
    out.reserve(bitmap.pixels.size() * 4);
    for (const std::uint32_t pixel : bitmap.pixels) {
        out.push_back(static_cast<unsigned char>(pixel >> 16));
        out.push_back(static_cast<unsigned char>(pixel >> 8));
        out.push_back(static_cast<unsigned char>(pixel));
        out.push_back(static_cast<unsigned char>(pixel >> 24));
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
