// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
#pragma once

#include "platform/qt/picture/wmf_script_faces.h"

#include <QString>
#include <QStringList>

#include <algorithm>

namespace nubario::testing {

// Whether the game's own font configuration may show this family: the
// game's faces, or one of the few named faces of a metafile's other scripts
// (a CJK collection file holds every region's face, mono too).
inline bool isGameOrScriptFamily(const QString &family)
{
    QStringList allowed{"Liberation", "DejaVu", "Comic Neue", "Noto Sans CJK",
                        "Noto Sans Mono CJK"};
    using platform::wmf::Script;
    for (const auto script :
         {Script::Japanese, Script::Korean, Script::SimplifiedChinese, Script::TraditionalChinese,
          Script::Thai, Script::Hebrew, Script::Arabic, Script::Symbols}) {
        for (const char *name : platform::wmf::facesOf(script).families) {
            allowed.append(QString::fromUtf8(name));
        }
    }
    return std::any_of(allowed.cbegin(), allowed.cend(),
                       [&](const QString &name) { return family.startsWith(name); });
}

} // namespace nubario::testing
