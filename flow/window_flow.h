// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "app/form_id.h"
#include "level/hit_nesting.h"
#include "platform/platform.h"

#include <array>
#include <memory>

namespace nubario::app {

class Form;

// Opens and closes the program's windows and decides when the program ends.
class WindowFlow {
public:
    explicit WindowFlow(platform::Platform &platform);
    ~WindowFlow();
    WindowFlow(const WindowFlow &) = delete;
    WindowFlow &operator=(const WindowFlow &) = delete;

    // Start-up: shows the credits screen. Control then goes to the event loop.
    void startUp();

    // Opens `form` afresh unless an instance of it is open.
    void showForm(FormId form);
    // Closes the open instance of `form`, if any. Never ends the program by
    // itself, even when no window is left.
    void unloadForm(FormId form);
    // Ends the program at once: no handler, tick or box runs afterwards.
    [[noreturn]] void endProgram();

    bool isOpen(FormId form) const;
    // The open instance of `form`, or null.
    std::shared_ptr<Form> instance(FormId form) const { return slot(form); }
    bool anyOpen() const;

    platform::Platform &platform() const { return platform_; }
    level::HitNesting &hitNesting() { return hitNesting_; }

    // Held by every handler entered from the platform. When the outermost one
    // returns, control is back in the main event loop: if no window is open
    // then, the program ends.
    class HandlerScope {
    public:
        explicit HandlerScope(WindowFlow &flow);
        ~HandlerScope();
        HandlerScope(const HandlerScope &) = delete;
        HandlerScope &operator=(const HandlerScope &) = delete;

    private:
        WindowFlow &flow_;
    };

private:
    std::shared_ptr<Form> &slot(FormId form);
    const std::shared_ptr<Form> &slot(FormId form) const;
    std::shared_ptr<Form> create(FormId form);

    platform::Platform &platform_;
    std::array<std::shared_ptr<Form>, 3> open_;
    level::HitNesting hitNesting_;
    int handlerDepth_ = 0;
    bool ending_ = false;
};

} // namespace nubario::app
