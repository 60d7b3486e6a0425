// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "flow/form.h"

#include "flow/window_flow.h"

namespace nubario::flow {

// Passes platform events on to the virtual handlers and drops them once the form is closed.
// createWindow() must come before show() or close(), since both use window_ unchecked.
Form::Form(WindowFlow &flow, FormId id) : flow_(flow), id_(id)
{
}

Form::~Form() = default;

void Form::createWindow(const platform::WindowDesign &design)
{
    window_ = flow_.platform().windows.createWindow(design, *this);
}

void Form::show()
{
    window_->show();
}

void Form::close()
{
    if (closed_) {
        return;
    }
    // Set before the window closes, so a nested close() returns early.
    closed_ = true;
    window_->close();
}

void Form::timerTick()
{
    WindowFlow::HandlerScope scope(flow_);
    // Declared after the scope and so released before it: a form unloaded by its handler is gone
    // when the scope decides whether to quit.
    const auto self = shared_from_this();
    if (closed_) {
        return;
    }
    onTimer();
}

void Form::imagePressed(std::size_t controlIndex, const platform::MousePress &)
{
    WindowFlow::HandlerScope scope(flow_);
    const auto self = shared_from_this();
    if (closed_) {
        return;
    }
    onImagePressed(controlIndex);
}

void Form::closeRequested()
{
    WindowFlow::HandlerScope scope(flow_);
    const auto self = shared_from_this();
    if (closed_) {
        return;
    }
    flow_.unloadForm(id_);
}

} // namespace nubario::flow
