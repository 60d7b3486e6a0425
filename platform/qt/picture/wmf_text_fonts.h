// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/wmf_document.h"
#include "platform/qt/picture/wmf_reader_names.h"
#include "platform/qt/picture/wmf_script_faces.h"

#include <QRawFont>

#include <map>
#include <tuple>
#include <vector>

namespace nubario::platform::wmf {

// The faces a metafile's text draws with, whatever it names: the few
// families of its script (wmf_script_faces.h), then the game's own, each
// resolved with font merging off and kept for the play. No string, size or
// face name can make the font machinery search the installed fonts; a
// character none of them has is left out.
class TextFonts {
public:
    // Faces at this pixel size give the metrics, scaled linearly.
    static constexpr double kReferencePixels = 64;

    struct Chain {
        // The script's faces that are installed, then the game's preferred
        // face and the one that stands in for the characters it lacks (for
        // the Symbol chart the game's faces first); never empty.
        std::vector<QRawFont> faces;
        // The face the metrics come from: the game's preferred one.
        std::size_t primary = 0;
        // A dingbat face's: a code none of the faces draws keeps an em.
        bool dingbat = false;
    };

    const Chain &chainFor(const Font &font);

    // `face` (one of a chain's) at `pixels`, kept for the play.
    const QRawFont &sized(const QRawFont &face, double pixels);

    // The face's average character width as GDI reads it, at the reference
    // size.
    static double naturalAverageWidth(const QRawFont &face);

private:
    enum class Family { Sans, Serif, Mono, Symbol };
    using Key = std::tuple<Family, bool, bool, Script, bool>; // bold, italic, dingbat

    static Family familyOf(const Font &font);

    std::map<Key, Chain> chains_;
    std::map<std::pair<const QRawFont *, double>, QRawFont> sized_;
};

} // namespace nubario::platform::wmf
