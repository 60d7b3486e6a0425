// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/desktop/qt_handler_tracker.h"

#include <QMetaObject>

#include <algorithm>
#include <iterator>

namespace nubario::platform {

QWidget *QtHandlerTracker::handlerWindow() const
{
    const auto found =
        std::find_if(windows_.rbegin(), windows_.rend(),
                     [](const QPointer<QWidget> &window) { return window && window->isVisible(); });
    return found != windows_.rend() ? found->data() : nullptr;
}

void QtHandlerTracker::retire(std::unique_ptr<QWidget> widget)
{
    if (depth_ == 0) {
        // No event code of the game's runs: nothing of the widget is in use.
        widget.reset();
        return;
    }
    if (widget) {
        retired_.push_back(std::move(widget));
    }
}

void QtHandlerTracker::leave()
{
    if (--depth_ > 0 || retired_.empty()) {
        return;
    }
    // The outermost handler is returning into the event code of a widget that
    // may be among these: free them only after that event is over.
    std::move(retired_.begin(), retired_.end(), std::back_inserter(releasing_));
    retired_.clear();
    if (releasePosted_) {
        return;
    }
    releasePosted_ = true;
    QMetaObject::invokeMethod(
        &releaser_, [this] { releaseNow(); }, Qt::QueuedConnection);
}

void QtHandlerTracker::releaseNow()
{
    releasePosted_ = false;
    // Freeing a widget may send events; take the list first.
    std::vector<std::unique_ptr<QWidget>> done = std::move(releasing_);
    releasing_.clear();
}

} // namespace nubario::platform
