// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "app/credits_form.h"

#include "app/credits_design.h"
#include "flow/window_flow.h"

namespace nubario::app {

CreditsForm::CreditsForm(flow::WindowFlow &flow) : Form(flow, flow::FormId::Form3)
{
}

std::shared_ptr<CreditsForm> CreditsForm::create(flow::WindowFlow &flow)
{
    std::shared_ptr<CreditsForm> form(new CreditsForm(flow));
    form->createWindow(creditsDesign());
    return form;
}

void CreditsForm::Timer1_Timer()
{
    // Closing before opening: for that moment no window is open, and the
    // program goes on because the end is only decided in the main loop.
    flow().unloadForm(flow::FormId::Form3);
    flow().showForm(flow::FormId::Form1);
}

} // namespace nubario::app
