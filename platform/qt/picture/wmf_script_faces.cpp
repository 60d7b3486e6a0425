// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/picture/wmf_script_faces.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace nubario::platform::wmf {
namespace {

using picture::wmf::TextEncoding;

// Debian's fonts-noto-cjk: through its folder's cache, a file's own scan
// costing some 10 ms; the others by name, each scanned in about 0.1 ms.
constexpr std::string_view kCjkFolder = "/usr/share/fonts/opentype/noto/";
// Each name is appended straight to kCjkFolder to make a full path, so it carries no leading
// slash. The two collections hold the four CJK families named below.
constexpr std::array kCjkFiles{"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc"};

// Debian's fonts-noto-core. Its folder's cache holds some 2,000 faces: read,
// it would grow the game's memory by 3 MB.
constexpr std::array kNotoFiles{
    "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansHebrew-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansSymbols-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansSymbols-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansMath-Regular.ttf",
};

// With no names to try, Latin text adds no script face and its chain begins with the game's own.
constexpr std::array<const char *, 0> kNone{};
// This and the names below must equal the family name the installed face reports, letter case
// aside: resolveExactly drops a face whose name differs, and the text then falls to the next face.
constexpr std::array kJapanese{"Noto Sans CJK JP"};
constexpr std::array kKorean{"Noto Sans CJK KR"};
constexpr std::array kSimplifiedChinese{"Noto Sans CJK SC"};
constexpr std::array kTraditionalChinese{"Noto Sans CJK TC"};
constexpr std::array kThai{"Noto Sans Thai"};
constexpr std::array kHebrew{"Noto Sans Hebrew"};
constexpr std::array kArabic{"Noto Sans Arabic"};
// The dingbat charts' pictures and the Symbol chart's operators: DejaVu
// has the common ones, Noto's symbol faces the rest.
constexpr std::array kSymbols{"DejaVu Sans", "Noto Sans Symbols2", "Noto Sans Symbols",
                              "Noto Sans Math"};

using WS = QFontDatabase::WritingSystem;

// One entry for each Script enumerator, which facesOf relies on; a new script needs its row here.
// The spans point at the constant arrays above, which live as long as the program.
const std::array kScripts{
    ScriptFaces{.script = Script::Latin, .writingSystem = WS::Any, .families = kNone},
    ScriptFaces{.script = Script::Japanese, .writingSystem = WS::Japanese, .families = kJapanese},
    ScriptFaces{.script = Script::Korean, .writingSystem = WS::Korean, .families = kKorean},
    ScriptFaces{.script = Script::SimplifiedChinese,
                .writingSystem = WS::SimplifiedChinese,
                .families = kSimplifiedChinese},
    ScriptFaces{.script = Script::TraditionalChinese,
                .writingSystem = WS::TraditionalChinese,
                .families = kTraditionalChinese},
    ScriptFaces{.script = Script::Thai, .writingSystem = WS::Thai, .families = kThai},
    ScriptFaces{.script = Script::Hebrew, .writingSystem = WS::Hebrew, .families = kHebrew},
    ScriptFaces{.script = Script::Arabic, .writingSystem = WS::Arabic, .families = kArabic},
    ScriptFaces{.script = Script::Symbols, .writingSystem = WS::Symbol, .families = kSymbols},
};

} // namespace

// The encoding is asked before the character set, so a font that is not read through a code page
// gets the symbol faces whatever its charset says.
Script scriptOf(const Font &font)
{
    if (font.encoding != TextEncoding::CodePage) {
        return Script::Symbols;
    }
    switch (font.charset) {
    case 128:
        return Script::Japanese;
    case 129: // HANGUL
    case 130: // JOHAB
        return Script::Korean;
    case 134:
        return Script::SimplifiedChinese;
    case 136:
        return Script::TraditionalChinese;
    case 222:
        return Script::Thai;
    case 177:
        return Script::Hebrew;
    case 178:
        return Script::Arabic;
    // Any other charset counts as Latin, whose family list is empty.
    default:
        return Script::Latin;
    }
}

// The result of the search is dereferenced directly, so the script must have a row in kScripts.
// The reference stays valid for the whole run.
const ScriptFaces &facesOf(Script script)
{
    return *std::find_if(kScripts.begin(), kScripts.end(),
                         [script](const ScriptFaces &faces) { return faces.script == script; });
}

std::string scriptFontConfiguration()
{
    std::string xml = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
)";
    // Names the whole folder, so that its cache can be used; the accept and reject rules below
    // narrow it to the two files.
    xml += "  <dir>" + std::string(kCjkFolder) + "</dir>\n";
    xml += "  <selectfont>\n    <acceptfont>\n";
    for (const char *file : kCjkFiles) {
        xml += "      <glob>" + std::string(kCjkFolder) + file + "</glob>\n";
    }
    xml += "    </acceptfont>\n    <rejectfont>\n";
    // This pattern matches the accepted files too, but in fontconfig an accept rule wins over a
    // reject rule. Without it every other font in the folder would come in.
    xml += "      <glob>" + std::string(kCjkFolder) + "*</glob>\n";
    xml += "    </rejectfont>\n  </selectfont>\n</fontconfig>\n";
    return xml;
}

// Full paths in static storage, so the span never dangles. Nothing here checks that a file exists.
std::span<const char *const> scriptFontFiles()
{
    return kNotoFiles;
}

} // namespace nubario::platform::wmf
