// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "flow/form.h"
#include "level/level_design.h"
#include "level/level_rules.h"
#include "platform/platform.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace nubario::level {

// `LevelForm`: the window kind of `Form1` and `Form2`. Its controls hold the
// whole state of the level; the form itself adds only `velocidad`.
class LevelForm final : public flow::Form {
public:
    // `Form1` plays level one, `Form2` level two.
    static std::shared_ptr<LevelForm> create(flow::WindowFlow &flow, flow::FormId id);

    Level level() const { return level_; }
    const LevelRules &rules() const { return rulesFor(level_); }
    std::int16_t velocidad() const { return velocidad_; }

    void Form_Load();
    void Timer1_Timer();
    void globo1_MouseDown() { hit(Balloon::Globo1); }
    void globo2_MouseDown() { hit(Balloon::Globo2); }
    void globo3_MouseDown() { hit(Balloon::Globo3); }

    // Puts `balloon` below the bottom edge at a random left between 0 and
    // the window's outer width, both included.
    void sendToBottom(Balloon balloon);

    // Waits `seconds` on the steady clock while the program's events run.
    void DELAY(double seconds);

private:
    LevelForm(flow::WindowFlow &flow, flow::FormId id);

    void load() override { Form_Load(); }
    void onTimer() override;
    void onImagePressed(std::size_t controlIndex) override;

    void hit(Balloon balloon);
    void loseSequence(Balloon balloon);
    void askPlayAgain();
    platform::Answer message(std::string_view text, platform::Buttons buttons, platform::Icon icon);
    void reseed();

    platform::Platform &services() const;
    platform::ImageControl &globo(Balloon balloon) const;
    platform::Label &puntaje() const;
    platform::Label &vidas() const;

    Level level_;
    std::int16_t velocidad_ = 0;
    // A tick never starts while one of this window's boxes is open.
    bool boxOpen_ = false;
};

} // namespace nubario::level
