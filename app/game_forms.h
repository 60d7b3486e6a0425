// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "flow/form.h"
#include "flow/form_id.h"
#include "flow/window_flow.h"

#include <memory>

namespace nubario::app {

// The game's windows: `Form3` the credits screen, `Form1` and `Form2` the
// two levels. The window flow is given this to open them.
std::shared_ptr<flow::Form> createGameForm(flow::WindowFlow &flow, flow::FormId form);

// Start-up: shows the credits screen. Control then goes to the event loop.
void startUp(flow::WindowFlow &flow);

} // namespace nubario::app
