// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "tests/fake/fake_window.h"

#include "platform/services.h"

namespace nubario::testing {

namespace {

// The frame the stand-in's window manager draws: 4 px at the sides and the
// bottom, a 19 px title bar.
constexpr platform::TwipSize kFrame{120, 405};

// Keeps a record of each window that the game creates, shows and closes. The game holds this
// handle, while the window system and the handle share the state behind it, so the record survives
// the handle. The controls live inside the state and refer back to it, so that each use through
// the platform interface after closing is counted there. Creation, showing and the first close
// also go into a journal common to all windows of one window system.
class FakeWindowHandle final : public platform::Window {
public:
    explicit FakeWindowHandle(std::shared_ptr<FakeWindowState> state) : state_(std::move(state)) {}
    ~FakeWindowHandle() override
    {
        // Dropping the handle closes the window too; if it was closed before, no second "close"
        // enters the journal.
        close();
        state_->destroyed = true;
    }

    void show() override
    {
        state_->touched();
        state_->journal->changes.push_back("show " + state_->caption);
        if (state_->journal->onShow) {
            state_->journal->onShow(*state_);
        }
        state_->shown = true;
    }
    void close() override
    {
        if (!state_->closed) {
            state_->journal->changes.push_back("close " + state_->caption);
        }
        state_->closed = true;
    }
    platform::TwipSize outerSize() const override
    {
        state_->touched();
        return state_->outerSize;
    }
    // The index is the control's place in the design. One out of range throws, and so does asking
    // for a label where an image stands.
    platform::Label &label(std::size_t index) override { return state_->label(index); }
    platform::ImageControl &image(std::size_t index) override { return state_->image(index); }

private:
    std::shared_ptr<FakeWindowState> state_;
};

} // namespace

std::string pictureName(const platform::PictureRef &picture)
{
    const auto *fake = dynamic_cast<const FakePicture *>(picture.get());
    return fake ? fake->name : std::string("<none>");
}

std::string FakeLabel::text() const
{
    // Reading counts as a use just as writing does.
    window_.touched();
    return text_;
}

void FakeLabel::setText(std::string_view text)
{
    window_.touched();
    text_ = text;
}

FakeImage::FakeImage(FakeWindowState &window, const platform::TwipRect &rect,
                     platform::PictureRef picture)
    : window_(window), left_(rect.left), top_(rect.top), width_(rect.width), height_(rect.height),
      picture_(std::move(picture))
{
}

double FakeImage::left() const
{
    window_.touched();
    return left_;
}

double FakeImage::top() const
{
    window_.touched();
    return top_;
}

void FakeImage::setLeft(double twips)
{
    window_.touched();
    left_ = twips;
}

void FakeImage::setTop(double twips)
{
    window_.touched();
    top_ = twips;
}

void FakeImage::setPicture(platform::PictureRef picture)
{
    window_.touched();
    picture_ = std::move(picture);
}

platform::PictureRef FakeImage::picture() const
{
    window_.touched();
    return picture_;
}

std::string FakeImage::tag() const
{
    window_.touched();
    return tag_;
}

void FakeImage::setTag(std::string_view tag)
{
    window_.touched();
    tag_ = tag;
}

std::string FakeImage::describe() const
{
    // Reads the fields directly, since top() and the other accessors would raise the count on a
    // closed window. Positions print with six decimals: 3600 becomes "3600.000000".
    return "image left " + std::to_string(left_) + " top " + std::to_string(top_) + " picture " +
           pictureName(picture_) + " tag \"" + tag_ + "\"";
}

std::vector<std::string> FakeWindowState::snapshot() const
{
    std::vector<std::string> result;
    for (const auto &control : controls) {
        if (const auto *label = std::get_if<FakeLabel>(&control)) {
            result.push_back(label->describe());
        } else if (const auto *image = std::get_if<FakeImage>(&control)) {
            result.push_back(image->describe());
        } else {
            result.emplace_back("other");
        }
    }
    return result;
}

std::unique_ptr<platform::Window>
FakeWindowSystem::createWindow(const platform::WindowDesign &design, platform::WindowEvents &events)
{
    // Made on the heap before its controls, which keep a reference to it and so need its address
    // to stay put.
    auto state = std::make_shared<FakeWindowState>();
    state->caption = std::string(design.caption);
    state->design = design;
    // The frame adds 120 twips across and 405 down: a client area of 4800 by 3600 gives 4920 by
    // 4005.
    state->outerSize = {design.clientSize.width + kFrame.width,
                        design.clientSize.height + kFrame.height};
    // A plain pointer with no ownership: the receiver must live as long as events can still be
    // delivered to this window.
    state->events = &events;
    state->journal = journal_;
    journal_->changes.push_back("create " + state->caption);
    state->createdAt = clock_.now();
    if (design.timerPeriodMs > 0) {
        state->timerPeriodMs = platform::effectiveTimerPeriod(design.timerPeriodMs);
        // The first tick is counted from creation, not from showing. A 10,000 ms period on a
        // window created at 2.0 gives 12.0, but the tick waits if the window is not shown by then.
        state->nextTick = clock_.now() + state->timerPeriodMs / 1000.0;
        state->tickOrder = nextOrder();
    }
    const auto balloon = std::make_shared<FakePicture>("<balloon>");
    for (const platform::ControlDesign &control : design.controls) {
        if (const auto *label = std::get_if<platform::LabelDesign>(&control)) {
            state->controls.emplace_back(std::in_place_type<FakeLabel>, *state,
                                         std::string(label->text));
        } else if (const auto *image = std::get_if<platform::ImageDesign>(&control)) {
            state->controls.emplace_back(std::in_place_type<FakeImage>, *state, image->rect,
                                         balloon);
        } else {
            // An empty entry holds the place of any other kind of control, so later indexes still
            // match the design.
            state->controls.emplace_back(std::monostate{});
        }
    }
    windows_.push_back(state);
    unclosed_.push_back(state);
    return std::make_unique<FakeWindowHandle>(state);
}

const std::vector<std::shared_ptr<FakeWindowState>> &FakeWindowSystem::unclosed()
{
    // This changes the list that earlier callers hold by reference, so finish looping over it
    // before running a handler that may create windows or call this again.
    std::erase_if(unclosed_, [](const auto &window) { return window->closed; });
    return unclosed_;
}

std::vector<std::shared_ptr<FakeWindowState>> FakeWindowSystem::open() const
{
    std::vector<std::shared_ptr<FakeWindowState>> result;
    for (const auto &window : windows_) {
        if (window->isOpen()) {
            result.push_back(window);
        }
    }
    return result;
}

std::shared_ptr<FakeWindowState> FakeWindowSystem::openWindow(std::string_view caption) const
{
    for (const auto &window : windows_) {
        // A window created but not yet shown is not found; if captions repeat, the oldest open one
        // is returned.
        if (window->isOpen() && window->caption == caption) {
            return window;
        }
    }
    return nullptr;
}

} // namespace nubario::testing
