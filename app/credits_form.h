// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "flow/form.h"

#include <memory>

namespace nubario::app {

// `Form3`: the credits screen shown at start-up.
class CreditsForm final : public flow::Form {
public:
    static std::shared_ptr<CreditsForm> create(flow::WindowFlow &flow);

    // Hands over to level 1 once, ten seconds after start-up.
    void Timer1_Timer();

private:
    explicit CreditsForm(flow::WindowFlow &flow);
    void onTimer() override { Timer1_Timer(); }
};

} // namespace nubario::app
