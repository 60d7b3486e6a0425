// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "app/game_forms.h"

#include "app/credits_form.h"
#include "level/level_form.h"

namespace nubario::app {

// Builds the window for a form id, with one class serving both levels, and starts the game by
// asking the flow for the credits.
std::shared_ptr<flow::Form> createGameForm(flow::WindowFlow &flow, flow::FormId form)
{
    switch (form) {
    case flow::FormId::Form1:
    case flow::FormId::Form2:
        return level::LevelForm::create(flow, form);
    case flow::FormId::Form3:
        return CreditsForm::create(flow);
    }
    // Any other id yields null.
    return nullptr;
}

void startUp(flow::WindowFlow &flow)
{
    flow.showForm(flow::FormId::Form3);
}

} // namespace nubario::app
