// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Never built into anything: it must fail to compile with the picture
// library's include paths, which keep Qt out.

#include "picture/byte_view.h"

#include <QtGlobal>
