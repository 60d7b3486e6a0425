// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/desktop/qt_process_exit.h"

#include <cstdio>
#include <cstdlib>

namespace nubario::platform {

void exitAtOnce(int status)
{
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

} // namespace nubario::platform
