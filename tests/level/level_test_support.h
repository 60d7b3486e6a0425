// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "level/level_form.h"
#include "tests/level/game_test_support.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace nubario::testing {

inline constexpr std::array<Balloon, 3> kBalloons{Balloon::Globo1, Balloon::Globo2,
                                                  Balloon::Globo3};
inline constexpr auto g1 = Balloon::Globo1;
inline constexpr auto g2 = Balloon::Globo2;
inline constexpr auto g3 = Balloon::Globo3;

// The texts and files the tests expect, written out rather than taken from
// the code under test.
inline constexpr const char *kPlayAgain = "dasea jugar otra vez";
inline constexpr const char *kBurst = "dibujo.bmp";
inline constexpr const char *kNormal = "Yinyang.wmf";
inline constexpr const char *kBonus = "globobonus.bmp";

inline const char *balloonName(Balloon b)
{
    switch (b) {
    case Balloon::Globo1:
        return "globo1";
    case Balloon::Globo2:
        return "globo2";
    case Balloon::Globo3:
        return "globo3";
    }
    return "?";
}

inline platform::TwipRect designRect(Balloon b)
{
    switch (b) {
    case Balloon::Globo1:
        return level::kGlobo1Rect;
    case Balloon::Globo2:
        return level::kGlobo2Rect;
    case Balloon::Globo3:
        return level::kGlobo3Rect;
    }
    return {};
}

// A game on the stand-in seen as level play: the level form itself, the
// balloons' pictures, and looks at the state in the middle of a wait.
class LevelTest : public GameTest {
protected:
    std::shared_ptr<level::LevelForm> form(flow::FormId id) const
    {
        return std::dynamic_pointer_cast<level::LevelForm>(flow->instance(id));
    }

    static std::array<double, 3> tops(FakeWindowState &w)
    {
        return {globo(w, Balloon::Globo1).top(), globo(w, Balloon::Globo2).top(),
                globo(w, Balloon::Globo3).top()};
    }
    static std::string picture(FakeWindowState &w, Balloon b)
    {
        return pictureName(globo(w, b).picture());
    }
    static void makeBonus(FakeWindowState &w, Balloon b)
    {
        globo(w, b).setPicture(std::make_shared<FakePicture>("globobonus.bmp"));
        globo(w, b).setTag("bonus");
    }

    // Runs `look` at `time` as an event, inside whatever wait is going on.
    void lookAt(double time, std::function<void()> look) { fake.loop.post(time, std::move(look)); }

    int loads(const char *file) { return fake.pictures.loads[file]; }

    static void expectBoxes(
        const std::vector<ShownBox> &shown,
        const std::vector<std::tuple<std::string, platform::Buttons, platform::Icon>> &expected)
    {
        ASSERT_EQ(shown.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(std::get<0>(expected[i]));
            EXPECT_EQ(shown[i].text, std::get<0>(expected[i]));
            EXPECT_EQ(shown[i].buttons, std::get<1>(expected[i]));
            EXPECT_EQ(shown[i].icon, std::get<2>(expected[i]));
        }
    }

    // A window as loaded from its design, apart from `rises` ticks of its own
    // at the starting step.
    void expectFresh(const std::shared_ptr<FakeWindowState> &w, const char *caption, int rises = 0)
    {
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isOpen());
        EXPECT_EQ(w->caption, caption);
        EXPECT_EQ(score(*w), "0");
        EXPECT_EQ(lives(*w), "5");
        for (Balloon b : kBalloons) {
            SCOPED_TRACE(balloonName(b));
            EXPECT_EQ(globo(*w, b).left(), designRect(b).left);
            EXPECT_EQ(globo(*w, b).top(), designRect(b).top - 100 * rises);
            EXPECT_EQ(picture(*w, b), "<balloon>");
            EXPECT_EQ(globo(*w, b).tag(), "");
        }
        const auto id =
            std::string(caption) == "Nivel 1" ? flow::FormId::Form1 : flow::FormId::Form2;
        ASSERT_NE(form(id), nullptr);
        EXPECT_EQ(form(id)->velocidad(), 100);
    }
};

} // namespace nubario::testing
