// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "flow/form_id.h"
#include "flow/hit_nesting.h"
#include "platform/platform.h"

#include <array>
#include <functional>
#include <memory>

namespace nubario::flow {

class Form;
class WindowFlow;

// Makes a fresh instance of `form`, never null, its platform window created
// but not shown. The layers above know the window kinds; the flow only opens them.
using FormFactory = std::function<std::shared_ptr<Form>(WindowFlow &flow, FormId form)>;

// Opens and closes the program's windows and decides when the program ends.
class WindowFlow {
public:
    WindowFlow(platform::Platform &platform, FormFactory factory);
    ~WindowFlow();
    WindowFlow(const WindowFlow &) = delete;
    WindowFlow &operator=(const WindowFlow &) = delete;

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
    HitNesting &hitNesting() { return hitNesting_; }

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

    platform::Platform &platform_;
    FormFactory factory_;
    std::array<std::shared_ptr<Form>, 3> open_;
    HitNesting hitNesting_;
    int handlerDepth_ = 0;
    bool ending_ = false;
};

} // namespace nubario::flow
