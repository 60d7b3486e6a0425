// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/window.h"
#include "tests/fake/fake_services.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace nubario::testing {

// A picture the stand-in can name: a file name, or "<balloon>" for the
// picture built into the windows.
class FakePicture final : public platform::Picture {
public:
    explicit FakePicture(std::string name) : name(std::move(name)) {}
    std::string name;
};

std::string pictureName(const platform::PictureRef &picture);

struct FakeWindowState;

// What the game did to its windows, in order, each as "create", "show" or
// "close" and the window's caption: "close  " is the credits screen's.
using WindowChanges = std::vector<std::string>;

// Shared by the stand-in and every window it made, which may outlive it.
struct FakeWindowJournal {
    WindowChanges changes;
    // Runs inside the game's show(), before the window counts as shown.
    std::function<void(const FakeWindowState &)> onShow;
};

class FakeLabel final : public platform::Label {
public:
    FakeLabel(FakeWindowState &window, std::string text) : window_(window), text_(std::move(text))
    {
    }
    std::string text() const override;
    void setText(std::string_view text) override;
    // What a test sees, without counting as a use of the control.
    std::string describe() const { return "label \"" + text_ + "\""; }

private:
    FakeWindowState &window_;
    std::string text_;
};

class FakeImage final : public platform::ImageControl {
public:
    FakeImage(FakeWindowState &window, const platform::TwipRect &rect,
              platform::PictureRef picture);
    double left() const override;
    double top() const override;
    void setLeft(double twips) override;
    void setTop(double twips) override;
    void setPicture(platform::PictureRef picture) override;
    platform::PictureRef picture() const override;
    std::string tag() const override;
    void setTag(std::string_view tag) override;

    int width() const { return width_; }
    int height() const { return height_; }
    // What a test sees, without counting as a use of the control.
    std::string describe() const;

private:
    FakeWindowState &window_;
    double left_;
    double top_;
    int width_;
    int height_;
    platform::PictureRef picture_;
    std::string tag_;
};

// Everything about one window instance, kept by the stand-in after the game
// has dropped the window, so tests can look at closed windows too.
struct FakeWindowState {
    std::string caption;
    platform::WindowDesign design;
    platform::TwipSize outerSize;
    platform::WindowEvents *events = nullptr;
    std::shared_ptr<FakeWindowJournal> journal;

    bool shown = false;
    bool closed = false;
    bool destroyed = false;
    double createdAt = 0;

    int timerPeriodMs = 0;
    double nextTick = 0;
    std::size_t tickOrder = 0;
    bool inTick = false;
    int ticks = 0;

    // Handlers of this window now on the stack.
    int handlersRunning = 0;
    // Uses of this window's controls after it was closed: each is a fault.
    int usesAfterClose = 0;

    std::vector<std::variant<std::monostate, FakeLabel, FakeImage>> controls;

    FakeLabel &label(std::size_t index) { return std::get<FakeLabel>(controls.at(index)); }
    FakeImage &image(std::size_t index) { return std::get<FakeImage>(controls.at(index)); }
    bool isOpen() const { return shown && !closed; }
    // Every control described, in the order of `controls`; reading it is
    // no use of the window, so it works on closed windows too.
    std::vector<std::string> snapshot() const;
    void touched()
    {
        if (closed) {
            ++usesAfterClose;
        }
    }
};

class FakeWindowSystem final : public platform::WindowSystem {
public:
    explicit FakeWindowSystem(const FakeClock &clock) : clock_(clock) {}

    std::unique_ptr<platform::Window> createWindow(const platform::WindowDesign &design,
                                                   platform::WindowEvents &events) override;

    // Every window ever created, oldest first.
    const std::vector<std::shared_ptr<FakeWindowState>> &all() const { return windows_; }
    // The windows not closed yet, oldest first: what can still get events.
    // Closed ones drop out here, so a long session need not scan them all.
    const std::vector<std::shared_ptr<FakeWindowState>> &unclosed();
    std::vector<std::shared_ptr<FakeWindowState>> open() const;
    // The one open window with this caption, or null.
    std::shared_ptr<FakeWindowState> openWindow(std::string_view caption) const;

    std::size_t nextOrder() { return order_++; }

    const WindowChanges &changes() const { return journal_->changes; }
    void onShow(std::function<void(const FakeWindowState &)> hook)
    {
        journal_->onShow = std::move(hook);
    }

private:
    const FakeClock &clock_;
    std::vector<std::shared_ptr<FakeWindowState>> windows_;
    std::vector<std::shared_ptr<FakeWindowState>> unclosed_;
    std::size_t order_ = 0;
    std::shared_ptr<FakeWindowJournal> journal_ = std::make_shared<FakeWindowJournal>();
};

} // namespace nubario::testing
