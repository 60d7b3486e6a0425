// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Writes seeds for the bitmap fuzzer into FOLDER: a bitmap of each header
// and coding, a bare DIB, and the worst cases that fit in a fuzz input, so
// that the fuzzer starts at the decoder's limits.
//   bmp_seeds FOLDER

#include "bitmap_samples.h"
#include "bmp_builder.h"
#include "worst_case_bitmaps.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using namespace nubario::testing;

// The largest input run-fuzz lets the fuzzer make.
constexpr std::size_t kMaxInput = 128u << 10;

bool write(const std::string &folder, const std::string &name, const Bytes &bytes)
{
    std::ofstream out(folder + "/" + name + ".bmp", std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: bmp_seeds CARPETA\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = true;
    for (std::uint32_t header : {12u, 16u, 40u, 52u, 56u, 64u, 108u, 124u}) {
        for (std::uint16_t bits : {1, 2, 4, 8}) {
            ok &= write(folder, "h" + std::to_string(header) + "-" + std::to_string(bits),
                        indexed(bits, header).bytes());
        }
        BmpBuilder fields = direct(32);
        fields.headerBytes = header;
        fields.compression = header == 40 || header >= 52 ? 3 : 0;
        fields.masks = {0xFFE00000, 0x001FFC00, 0x000003FF, 0};
        ok &= write(folder, "h" + std::to_string(header) + "-fields", fields.bytes());
    }
    ok &= write(folder, "rle8", rle8().bytes());
    ok &= write(folder, "rle4", rle4().bytes());
    BmpBuilder dib = rle8();
    dib.fileHeader = false;
    ok &= write(folder, "dib-rle8", dib.bytes());
    for (const WorstCase &worst : worstCaseBitmaps()) {
        if (worst.bytes.size() <= kMaxInput) {
            ok &= write(folder, std::string("worst-") + worst.name, worst.bytes);
        }
    }
    return ok ? 0 : 1;
}
