// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/desktop/qt_font_config.h"

#include "platform/qt/picture/wmf_script_faces.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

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

using ConfigPtr = std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)>;
using PatternPtr = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

// No font folder: only the caches, for the one face added by its file.
constexpr char kOneFaceConfiguration[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
</fontconfig>
)";

// The file and family of the face the system's configuration matches for
// sans-serif; empty when it has no font.
std::pair<std::string, std::string> systemSansSerif()
{
    const ConfigPtr system(FcInitLoadConfigAndFonts(), &FcConfigDestroy);
    const PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8 *>("sans-serif")),
                             &FcPatternDestroy);
    if (!system || !pattern) {
        return {};
    }
    FcConfigSubstitute(system.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const PatternPtr match(FcFontMatch(system.get(), pattern.get(), &result), &FcPatternDestroy);
    FcChar8 *file = nullptr;
    FcChar8 *family = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch) {
        return {};
    }
    return {reinterpret_cast<const char *>(file), reinterpret_cast<const char *>(family)};
}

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

std::string useSystemSansSerifAlone()
{
    auto [file, family] = systemSansSerif();
    const ConfigPtr config(FcConfigCreate(), &FcConfigDestroy);
    if (!config || FcConfigParseAndLoadFromMemory(
                       config.get(), reinterpret_cast<const FcChar8 *>(kOneFaceConfiguration),
                       FcFalse) != FcTrue) {
        return {};
    }
    if (file.empty() || FcConfigAppFontAddFile(config.get(), reinterpret_cast<const FcChar8 *>(
                                                                 file.c_str())) != FcTrue) {
        family.clear();
    }
    // Even with no face at all: Qt must not fall back to the system's fonts.
    FcConfigSetCurrent(config.get());
    return family;
}

void boundFontConfiguration()
{
    if (useOwnFontConfiguration()) {
        return;
    }
    const std::string family = useSystemSansSerifAlone();
    if (family.empty()) {
        std::fputs("nubario: no están instaladas las fuentes del juego (Liberation, DejaVu) ni "
                   "ninguna otra: los textos no se verán. Instale fonts-liberation y "
                   "fonts-dejavu-core.\n",
                   stderr);
        return;
    }
    std::fprintf(stderr,
                 "nubario: no están instaladas las fuentes del juego (Liberation, DejaVu): los "
                 "textos se muestran con %s. Instale fonts-liberation y fonts-dejavu-core.\n",
                 family.c_str());
}

} // namespace nubario::platform
