// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/desktop/qt_font_config.h"

#include "platform/qt/picture/wmf_script_faces.h"

#include <fontconfig/fontconfig.h>

namespace nubario::platform {
namespace {

// Where Debian's fonts-liberation, fonts-liberation2, fonts-comic-neue and
// fonts-dejavu-core/-extra put them; the caches fc-cache keeps for them.
// The generic names, and every family none of these fonts has, lead to
// the faces the game's texts fall back to.
constexpr char kConfiguration[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/liberation</dir>
  <dir>/usr/share/fonts/truetype/liberation2</dir>
  <dir>/usr/share/fonts/opentype/comic-neue</dir>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <match target="pattern">
    <edit name="family" mode="append_last"><string>sans-serif</string></edit>
  </match>
  <alias binding="same"><family>Sans Serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>Sans</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>serif</family><prefer><family>DejaVu Serif</family></prefer></alias>
  <alias binding="same"><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
</fontconfig>
)";

} // namespace

bool useOwnFontConfiguration()
{
    FcConfig *config = FcConfigCreate();
    if (config == nullptr) {
        return false;
    }
    const auto *text = reinterpret_cast<const FcChar8 *>(kConfiguration);
    // A metafile's text may be in other scripts: a few named files for those.
    const std::string scripts = wmf::scriptFontConfiguration();
    if (FcConfigParseAndLoadFromMemory(config, text, FcFalse) != FcTrue ||
        FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(scripts.c_str()),
                                       FcFalse) != FcTrue ||
        FcConfigBuildFonts(config) != FcTrue) {
        FcConfigDestroy(config);
        return false;
    }
    const FcFontSet *fonts = FcConfigGetFonts(config, FcSetSystem);
    if (fonts == nullptr || fonts->nfont == 0) {
        FcConfigDestroy(config);
        return false;
    }
    for (const char *file : wmf::scriptFontFiles()) {
        FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8 *>(file));
    }
    // The current configuration holds its own reference.
    const bool current = FcConfigSetCurrent(config) == FcTrue;
    FcConfigDestroy(config);
    return current;
}

} // namespace nubario::platform
