// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The game tick: speed-up, goal, rise, escapes and the lose sequence.

#include "level/label_number.h"
#include "level/level_form.h"

#include "flow/window_flow.h"

#include <array>
#include <string_view>

namespace nubario::level {

namespace {

// Plays one timer tick: raises the speed, tests the goal, moves the balloons, then charges for
// escapes. Reaching the goal or losing the last life shows a box, and the tick goes no further
// after it. Since the form can be closed while a box is up, closed() is tested after each one
// before anything else is touched.
struct TickMessages {
    std::string_view levelComplete;
    // Indexed by the balloon whose escape took the last life.
    std::array<std::string_view, 3> lose;
};

constexpr std::array<TickMessages, 2> kTickMessages{{
    {"paso al siguiente nivel", {"perdiste", "perdiste por ser bueno", "perdiste por ser bueno"}},
    {"paso a la siguiente nivel",
     {"perdiste por ser bueno", "perdiste por ser bueno", "perdiste por ser bueno"}},
}};

constexpr std::string_view kPlayAgain = "dasea jugar otra vez";

constexpr std::array<Balloon, 3> kBalloons{Balloon::Globo1, Balloon::Globo2, Balloon::Globo3};

const TickMessages &messagesFor(Level level)
{
    return kTickMessages[level == Level::One ? 0 : 1];
}

} // namespace

void LevelForm::Timer1_Timer()
{
    reseed();

    // The raised speed stays even if escapes later pull the score back below the threshold.
    if (readNumber(puntaje()) >= rules().speedUpScore) {
        velocidad_ = rules().raisedVelocidad;
    }

    if (readNumber(puntaje()) >= rules().goalScore) {
        message(messagesFor(level_).levelComplete, platform::Buttons::Ok, platform::Icon::None);
        if (closed()) {
            return;
        }
        if (level_ == Level::One) {
            // This form is closed from here on, but the caller's shared pointer keeps it alive
            // until the tick returns.
            flow().unloadForm(flow::FormId::Form1);
            flow().showForm(flow::FormId::Form2);
        } else {
            // The last level has nothing to hand over to: the game is won.
            askPlayAgain();
        }
        return;
    }

    // All three move before any escape is handled, so a lost game still shows the whole step.
    for (Balloon balloon : kBalloons) {
        globo(balloon).setTop(globo(balloon).top() - velocidad_);
    }

    for (Balloon balloon : kBalloons) {
        // A top of exactly 0 already counts as an escape: from 100 at speed 100, the balloon
        // escapes on this tick.
        if (globo(balloon).top() > 0) {
            continue;
        }
        sendToBottom(balloon);
        writeNumber(puntaje(), readNumber(puntaje()) - rules().escapeScorePenalty);
        writeNumber(vidas(), readNumber(vidas()) - rules().escapeLifePenalty);
        // Tested after each balloon, so the one that took the last life picks the message and
        // later ones are not charged.
        if (readNumber(vidas()) == 0) {
            loseSequence(balloon);
            return;
        }
    }
}

void LevelForm::loseSequence(Balloon balloon)
{
    const auto index = static_cast<std::size_t>(balloon);
    message(messagesFor(level_).lose[index], platform::Buttons::Ok, platform::Icon::None);
    if (closed()) {
        return;
    }
    askPlayAgain();
}

void LevelForm::askPlayAgain()
{
    const platform::Answer answer =
        message(kPlayAgain, platform::Buttons::YesNo, platform::Icon::Question);
    if (closed()) {
        return;
    }
    if (answer == platform::Answer::Yes) {
        // Unloading comes first because showForm() does nothing while Form1 is still open, as it
        // is when level one is replayed.
        flow().unloadForm(id());
        flow().showForm(flow::FormId::Form1);
        return;
    }
    flow().endProgram();
}

} // namespace nubario::level
