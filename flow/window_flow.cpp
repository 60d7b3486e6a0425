// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "flow/window_flow.h"

#include "flow/form.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace nubario::flow {

WindowFlow::WindowFlow(platform::Platform &platform, FormFactory factory)
    : platform_(platform), factory_(std::move(factory))
{
}

WindowFlow::~WindowFlow()
{
    for (auto &form : open_) {
        if (form) {
            form->close();
        }
        form.reset();
    }
}

std::shared_ptr<Form> &WindowFlow::slot(FormId form)
{
    return open_[static_cast<std::size_t>(form)];
}

const std::shared_ptr<Form> &WindowFlow::slot(FormId form) const
{
    return open_[static_cast<std::size_t>(form)];
}

void WindowFlow::showForm(FormId form)
{
    if (ending_ || slot(form)) {
        return;
    }
    auto instance = factory_(*this, form);
    slot(form) = instance;
    instance->load();
    instance->show();
}

void WindowFlow::unloadForm(FormId form)
{
    // Released here unless a handler of it is still running; then it goes
    // when that handler returns.
    const auto instance = std::exchange(slot(form), nullptr);
    if (instance) {
        instance->close();
    }
}

void WindowFlow::endProgram()
{
    ending_ = true;
    for (auto &form : open_) {
        if (form) {
            form->close();
        }
    }
    platform_.events.endProcess();
    // endProcess never returns; this only keeps the promise if it did.
    std::abort();
}

bool WindowFlow::isOpen(FormId form) const
{
    return slot(form) != nullptr;
}

bool WindowFlow::anyOpen() const
{
    return std::ranges::any_of(open_, [](const auto &form) { return form != nullptr; });
}

WindowFlow::HandlerScope::HandlerScope(WindowFlow &flow) : flow_(flow)
{
    ++flow_.handlerDepth_;
}

WindowFlow::HandlerScope::~HandlerScope()
{
    // Only back in the main loop may the program end: a handler can close the
    // last window and open another before it returns.
    if (--flow_.handlerDepth_ == 0 && !flow_.ending_ && !flow_.anyOpen()) {
        flow_.ending_ = true;
        flow_.platform_.events.quit();
    }
}

} // namespace nubario::flow
