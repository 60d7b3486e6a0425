// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "flow/window_flow.h"
#include "level/level_design.h"
#include "level/level_form.h"
#include "tests/fake/fake_platform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace nubario::testing {

using level::Balloon;

// A level window's design name, to name the cases of a suite run for each.
inline std::string formName(flow::FormId form)
{
    switch (form) {
    case flow::FormId::Form1:
        return "Form1";
    case flow::FormId::Form2:
        return "Form2";
    case flow::FormId::Form3:
        return "Form3";
    }
    return "Unknown";
}

// A box's answer, to name the cases of a suite run for each.
inline std::string answerName(platform::Answer answer)
{
    switch (answer) {
    case platform::Answer::Ok:
        return "Ok";
    case platform::Answer::Yes:
        return "Yes";
    case platform::Answer::No:
        return "No";
    }
    return "Unknown";
}

// A game on the stand-in, with readers for a level window's controls. Only
// the level windows open.
class GameTest : public ::testing::Test {
protected:
    FakePlatform fake;
    std::unique_ptr<flow::WindowFlow> flow =
        std::make_unique<flow::WindowFlow>(fake.services, level::LevelForm::create);

    // Opens `form` as the credits screen's timer would, outside any handler.
    std::shared_ptr<FakeWindowState> open(flow::FormId form)
    {
        fake.loop.atTopLevel([&] { flow->showForm(form); });
        return fake.windows.all().back();
    }

    std::shared_ptr<FakeWindowState> openLevel(const std::string &caption) const
    {
        return fake.windows.openWindow(caption);
    }

    static std::string score(FakeWindowState &w) { return w.label(level::kPuntaje).text(); }
    static std::string lives(FakeWindowState &w) { return w.label(level::kVidas).text(); }
    static FakeImage &globo(FakeWindowState &w, Balloon b)
    {
        return w.image(level::controlIndex(b));
    }
    static void setScore(FakeWindowState &w, const std::string &text)
    {
        w.label(level::kPuntaje).setText(text);
    }
    static void setLives(FakeWindowState &w, const std::string &text)
    {
        w.label(level::kVidas).setText(text);
    }

    void press(FakeWindowState &w, Balloon b)
    {
        fake.loop.atTopLevel([&] { fake.loop.deliverPress(w, level::controlIndex(b)); });
    }
    void pressAt(double time, const std::shared_ptr<FakeWindowState> &w, Balloon b)
    {
        fake.loop.post(time, [this, w, b] { fake.loop.deliverPress(*w, level::controlIndex(b)); });
    }
    void tick(FakeWindowState &w)
    {
        fake.loop.atTopLevel([&] { fake.loop.deliverTick(w); });
    }
    void runUntil(double time) { fake.loop.runUntil(time); }

    // No window's controls were used after it closed.
    void expectClosedWindowsUntouched() const
    {
        for (const auto &w : fake.windows.all()) {
            EXPECT_EQ(w->usesAfterClose, 0) << w->caption;
        }
    }
};

} // namespace nubario::testing
