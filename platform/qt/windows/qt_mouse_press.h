// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/window.h"

#include <QPointF>
#include <Qt>

namespace nubario::platform {

// The game's word for a press at `at`, in a control's own pixels: its button,
// its modifiers (Shift, Control and Alt; the others dropped) and the point in
// twips.
MousePress mousePressFor(QPointF at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

} // namespace nubario::platform
