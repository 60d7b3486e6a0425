// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "flow/form_id.h"
#include "platform/window.h"

#include <cstddef>
#include <memory>

namespace nubario::flow {

class WindowFlow;

// One open instance of a window. The window flow holds it while it is open;
// each handler of it holds it too while it runs, so an instance closed under
// a running handler lives on, closed, until that handler has returned.
class Form : public platform::WindowEvents, public std::enable_shared_from_this<Form> {
public:
    ~Form() override;

    FormId id() const { return id_; }
    // Set once, never cleared: a closed instance acts no more.
    bool closed() const { return closed_; }

    // Takes the window off the screen and stops its timer and events.
    void close();

    // Creates the platform window; the timer starts counting.
    void createWindow(const platform::WindowDesign &design);
    void show();

    // Entry points from the platform: each runs its handler under the flow's
    // handler count, and not at all once the instance is closed.
    void timerTick() final;
    void imagePressed(std::size_t controlIndex, const platform::MousePress &press) final;
    void closeRequested() final;

protected:
    Form(WindowFlow &flow, FormId id);

    WindowFlow &flow() const { return flow_; }
    platform::Window &window() const { return *window_; }

    // Runs after the load and before the window is shown.
    virtual void load() {}
    virtual void onTimer() = 0;
    virtual void onImagePressed(std::size_t controlIndex) { static_cast<void>(controlIndex); }

private:
    friend class WindowFlow;

    WindowFlow &flow_;
    FormId id_;
    bool closed_ = false;
    std::unique_ptr<platform::Window> window_;
};

} // namespace nubario::flow
