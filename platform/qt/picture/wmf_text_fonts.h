// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/wmf_document.h"
#include "platform/qt/picture/wmf_reader_names.h"

#include <QRawFont>

#include <map>
#include <tuple>
#include <vector>

namespace nubario::platform::wmf {

// The faces a metafile's text draws with, whatever it names: a few families
// the game declares, each resolved with font merging off and kept for the
// play. No string, size or face name can make the font machinery search the
// installed fonts; a character none of them has is left out.
class TextFonts {
public:
    // Faces at this pixel size give the metrics, scaled linearly.
    static constexpr double kReferencePixels = 64;

    struct Chain {
        // The preferred face first, then the game's own face that stands in
        // for the characters it lacks; never empty.
        std::vector<QRawFont> faces;
        bool drawn = true; // false for a dingbat face: metrics only
    };

    const Chain &chainFor(const Font &font);

    // `face` (one of a chain's) at `pixels`, kept for the play.
    const QRawFont &sized(const QRawFont &face, double pixels);

    // The face's average character width as GDI reads it, at the reference
    // size.
    static double naturalAverageWidth(const QRawFont &face);

private:
    enum class Family { Sans, Serif, Mono, Symbol };
    using Key = std::tuple<Family, bool, bool, bool>; // bold, italic, drawn

    static Family familyOf(const Font &font);

    std::map<Key, Chain> chains_;
    std::map<std::pair<const QRawFont *, double>, QRawFont> sized_;
};

} // namespace nubario::platform::wmf
