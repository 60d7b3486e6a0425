// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "level/level_form.h"

#include "flow/window_flow.h"

#include <cmath>

namespace nubario::level {

// Sets up a level form and links platform events to the game code, holding back ticks and presses
// while one of its boxes is open. create() builds the form and then its window, which the label
// and balloon accessors need.
LevelForm::LevelForm(flow::WindowFlow &flow, flow::FormId id)
    : Form(flow, id), level_(id == flow::FormId::Form2 ? Level::Two : Level::One)
{
}

std::shared_ptr<LevelForm> LevelForm::create(flow::WindowFlow &flow, flow::FormId id)
{
    // The constructor is private, so std::make_shared cannot reach it.
    std::shared_ptr<LevelForm> form(new LevelForm(flow, id));
    form->createWindow(windowDesign(form->level_));
    return form;
}

void LevelForm::Form_Load()
{
    velocidad_ = rules().startingVelocidad;
}

void LevelForm::sendToBottom(Balloon balloon)
{
    const float r = services().random.next();
    const int width = window().outerSize().width;
    // In double precision, the largest float below 1 still gives `width`,
    // never width + 1.
    const double left = std::floor((static_cast<double>(width) + 1.0) * static_cast<double>(r));
    globo(balloon).setLeft(left);
    globo(balloon).setTop(window().outerSize().height);
}

void LevelForm::onTimer()
{
    // A tick that arrives under an open box is dropped, not saved for later.
    if (!boxOpen_) {
        Timer1_Timer();
    }
}

void LevelForm::onImagePressed(std::size_t controlIndex)
{
    // The boxes are modal; a platform that let a press through must not
    // start a hit under an open box.
    if (boxOpen_) {
        return;
    }
    switch (controlIndex) {
    case kGlobo1:
        globo1_MouseDown();
        break;
    case kGlobo2:
        globo2_MouseDown();
        break;
    case kGlobo3:
        globo3_MouseDown();
        break;
    // Presses on the labels do nothing.
    default:
        break;
    }
}

platform::Answer LevelForm::message(std::string_view text, platform::Buttons buttons,
                                    platform::Icon icon)
{
    // The destructor clears the flag even if show() throws; otherwise the level would ignore ticks
    // and presses from then on.
    struct BoxOpen {
        bool &flag;
        explicit BoxOpen(bool &f) : flag(f) { flag = true; }
        ~BoxOpen() { flag = false; }
    } open(boxOpen_);
    return services().messages.show(text, buttons, icon);
}

void LevelForm::reseed()
{
    // Two calls at the same clock reading seed the generator with the same value.
    services().random.seed(services().clock.timeOfDay());
}

platform::Platform &LevelForm::services() const
{
    return flow().platform();
}

platform::ImageControl &LevelForm::globo(Balloon balloon) const
{
    return window().image(controlIndex(balloon));
}

platform::Label &LevelForm::puntaje() const
{
    return window().label(kPuntaje);
}

platform::Label &LevelForm::vidas() const
{
    return window().label(kVidas);
}

} // namespace nubario::level
