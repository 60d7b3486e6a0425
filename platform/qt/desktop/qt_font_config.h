// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <string>

namespace nubario::platform {

// Makes the process see only the fonts the game declares (the Liberation,
// Comic Neue and DejaVu families, and the few files of other scripts a
// metafile's text may draw with), through a private font configuration
// that reads the system's font caches: a desktop's thousands of fonts can
// then neither slow the game's text down nor grow its memory. Call it
// before the QApplication exists. False, and the system's configuration
// kept, when none of those fonts is installed.
bool useOwnFontConfiguration();

// Where none of the game's fonts is installed, a private configuration of
// one face alone: the one the system's own configuration gives for
// sans-serif, or none where it has none. The texts still show, and Qt still
// searches no other font. The family of that face, empty for none.
std::string useSystemSansSerifAlone();

// The game's own configuration, or else the system's sans-serif alone, said
// once on stderr. Call it before the QApplication exists.
// workaround: own font configuration, see qt_workarounds.h.
void boundFontConfiguration();

} // namespace nubario::platform
