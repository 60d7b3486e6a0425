// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace nubario::platform {

// Counts the game's handlers on the stack and holds the widgets of windows
// destroyed meanwhile. Such a widget may still have its own event code on the
// stack (its timer, a child's press, its close event, or a wait inside one),
// so it is freed only once every handler has returned and the event that
// carried the outermost one is over.
class QtHandlerTracker {
public:
    QtHandlerTracker() = default;
    QtHandlerTracker(const QtHandlerTracker &) = delete;
    QtHandlerTracker &operator=(const QtHandlerTracker &) = delete;

    // Held around every call from the toolkit into the game, naming the
    // window whose handler it is, if any.
    class Scope {
    public:
        explicit Scope(QtHandlerTracker &tracker, QWidget *window = nullptr) : tracker_(tracker)
        {
            ++tracker_.depth_;
            tracker_.windows_.emplace_back(window);
        }
        ~Scope()
        {
            tracker_.windows_.pop_back();
            tracker_.leave();
        }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        QtHandlerTracker &tracker_;
    };

    int depth() const { return depth_; }

    // The window of the innermost handler on the stack whose window is still
    // on screen; null when there is none.
    QWidget *handlerWindow() const;

    // Frees `widget` now when no handler runs, else once the handlers are done.
    // The widget must already be hidden and deliver nothing to the game.
    void retire(std::unique_ptr<QWidget> widget);

    // Widgets retired and not yet freed.
    std::size_t pending() const { return retired_.size() + releasing_.size(); }

private:
    void leave();
    void releaseNow();

    int depth_ = 0;
    // One entry per handler on the stack, the innermost last.
    std::vector<QPointer<QWidget>> windows_;
    // Retired while a handler ran; freed after the outermost one.
    std::vector<std::unique_ptr<QWidget>> retired_;
    // No handler of theirs runs any more; freed at the next round of posted
    // events, by when the event that carried the last handler is over.
    std::vector<std::unique_ptr<QWidget>> releasing_;
    bool releasePosted_ = false;
    // Receives the posted release; gone with the tracker, and the call with it.
    QObject releaser_;
};

} // namespace nubario::platform
