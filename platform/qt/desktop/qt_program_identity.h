// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

namespace nubario::platform {

// The program's title on every box and on a window with a blank caption,
// exactly: no application display name is set, so the toolkit appends nothing
// to it.
inline constexpr char kProgramTitle[] = "nubario";

// The installed desktop entry's name, without ".desktop"
// (dist/io.github.nubario.nubario.desktop): the AppStream ID, as software
// centres and Wayland compositors match them.
inline constexpr char kDesktopEntry[] = "io.github.nubario.nubario";

} // namespace nubario::platform
