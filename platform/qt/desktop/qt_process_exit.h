// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

namespace nubario::platform {

// Ends the process with `status` at once. What was printed gets out; no
// destructor, exit handler or Qt clean-up runs, so nothing of the game can
// act after it, whatever handler or wait is on the stack.
[[noreturn]] void exitAtOnce(int status);

} // namespace nubario::platform
