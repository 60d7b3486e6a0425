// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

namespace nubario::platform {

// Makes the process see only the fonts the game declares (the Liberation,
// Comic Neue and DejaVu families, and the few files of other scripts a
// metafile's text may draw with), through a private font configuration
// that reads the system's font caches: a desktop's thousands of fonts can
// then neither slow the game's text down nor grow its memory. Call it
// before the QApplication exists. False, and the system's configuration
// kept, when none of those fonts is installed.
bool useOwnFontConfiguration();

} // namespace nubario::platform
