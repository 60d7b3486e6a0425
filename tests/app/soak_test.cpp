// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Hours of game time on the stand-in: a player whose skill changes now and
// then presses visible balloons at random moments, sometimes in runs far
// faster than the burst, loses and wins games and plays again, and at the end
// says No. The game's invariants are checked between events and inside the
// waits of running hits. NUBARIO_SOAK_SEED replays a run.

#include "flow/hit_nesting.h"
#include "tests/app/app_test_support.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>

namespace nubario::testing {
namespace {

constexpr double kSessionSeconds = 4 * 3600.0;
// After the session the player stops pressing; even a game with many bonus
// lives is lost well within this.
constexpr double kWindDownSeconds = 3600.0;
constexpr std::uint64_t kDefaultSeed = 20261222;
constexpr int kMaxDepth = flow::HitNesting::kMaxDepth;
// What one step of the player can have queued: an auto-clicker run, its
// presses and the checks.
constexpr std::size_t kMaxPending = 200;

std::uint64_t soakSeed()
{
    const char *text = std::getenv("NUBARIO_SOAK_SEED");
    return text && *text ? std::stoull(text) : kDefaultSeed;
}

bool isWholeDecimal(const std::string &text)
{
    const std::size_t first = text.starts_with('-') ? 1 : 0;
    if (first == text.size() || text == "-0") {
        return false;
    }
    if (text[first] == '0' && text.size() > first + 1) {
        return false;
    }
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(first), text.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

enum class Skill { Idle, Casual, Good, Frantic };

constexpr double pressesPerSecond(Skill skill)
{
    switch (skill) {
    case Skill::Idle:
        return 0;
    case Skill::Casual:
        return 1;
    case Skill::Good:
        return 6;
    case Skill::Frantic:
        return 15;
    }
    return 0;
}

class SoakTest : public AppTest {
protected:
    std::mt19937_64 rng;
    Skill skill = Skill::Good;
    std::optional<std::string> violation;

    int levelChanges = 0;
    int wins = 0;
    int losses = 0;
    int playedAgain = 0;
    int pops = 0;
    int ignoredPresses = 0;
    int deepestNesting = 0;
    std::map<const FakeWindowState *, long long> level2Scores;

    double uniform(double from, double to)
    {
        return std::uniform_real_distribution<double>(from, to)(rng);
    }
    bool chance(double p) { return std::bernoulli_distribution(std::clamp(p, 0.0, 1.0))(rng); }

    std::shared_ptr<FakeWindowState> currentLevel() const
    {
        for (const auto &w : fake.windows.open()) {
            if (w->caption == "Nivel 1" || w->caption == "Nivel 2") {
                return w;
            }
        }
        return nullptr;
    }

    void fail(const std::string &where, const std::string &what)
    {
        if (violation) {
            return;
        }
        std::ostringstream out;
        out << "at " << fake.clock.now() << " s (" << where << "): " << what;
        violation = out.str();
    }

    void check(const std::string &where)
    {
        std::size_t openLevels = 0;
        std::size_t live = 0;
        for (const auto &w : fake.windows.all()) {
            if (w->usesAfterClose != 0) {
                fail(where, "a closed \"" + w->caption + "\" was used");
            }
            if (!w->destroyed) {
                ++live;
            }
            if (!w->isOpen() || (w->caption != "Nivel 1" && w->caption != "Nivel 2")) {
                continue;
            }
            ++openLevels;
            const std::string s = score(*w);
            const std::string l = lives(*w);
            if (!isWholeDecimal(s) || !isWholeDecimal(l)) {
                fail(where, "score \"" + s + "\" lives \"" + l + "\"");
                continue;
            }
            if (std::stoll(s) % 10 != 0) {
                fail(where, "score " + s + " is no multiple of 10");
            }
            if (std::stoll(l) < 0) {
                fail(where, "lives " + l);
            }
            if (w->caption == "Nivel 2") {
                auto [it, fresh] = level2Scores.try_emplace(w.get(), std::stoll(s));
                if (!fresh && std::stoll(s) < it->second) {
                    fail(where, "level 2 lost points: " + s);
                }
                it->second = std::stoll(s);
            }
        }
        if (openLevels > 1) {
            fail(where, std::to_string(openLevels) + " level windows open");
        }
        // The open window, and at most one closed one that hits still wait on.
        if (live > 2) {
            fail(where, std::to_string(live) + " windows alive");
        }
        if (fake.loop.pendingPosted() > kMaxPending) {
            fail(where, std::to_string(fake.loop.pendingPosted()) + " events queued");
        }
        if (flow->hitNesting().depth() > kMaxDepth || fake.loop.depth() > kMaxDepth + 1) {
            fail(where, "nesting " + std::to_string(fake.loop.depth()));
        }
    }

    platform::Answer answer(const ShownBox &box)
    {
        check("box \"" + box.text + "\"");
        if (box.text == "paso al siguiente nivel") {
            ++levelChanges;
        } else if (box.text == "paso a la siguiente nivel") {
            ++wins;
        } else if (box.text.starts_with("perdiste")) {
            ++losses;
        }
        // The player reads the box; the periods that pass are not made up.
        fake.clock.advance(uniform(0.1, 1.5));
        if (box.buttons == platform::Buttons::Ok) {
            return platform::Answer::Ok;
        }
        if (fake.clock.now() < kSessionSeconds) {
            ++playedAgain;
            return platform::Answer::Yes;
        }
        return platform::Answer::No;
    }

    // A player can only hit what is in sight: below the top edge (always, as
    // escapes go back down) and above the bottom, left of the right edge.
    void pressAVisibleBalloon(std::optional<Balloon> wanted)
    {
        const auto w = currentLevel();
        if (!w) {
            return;
        }
        std::vector<Balloon> visible;
        for (Balloon b : {Balloon::Globo1, Balloon::Globo2, Balloon::Globo3}) {
            const FakeImage &image = globo(*w, b);
            if (image.top() < w->design.clientSize.height &&
                image.left() < w->design.clientSize.width) {
                visible.push_back(b);
            }
        }
        if (visible.empty()) {
            return;
        }
        Balloon target =
            visible[std::uniform_int_distribution<std::size_t>(0, visible.size() - 1)(rng)];
        if (wanted && std::find(visible.begin(), visible.end(), *wanted) != visible.end()) {
            target = *wanted;
        }
        if (flow->hitNesting().depth() == kMaxDepth) {
            ++ignoredPresses;
        }
        platform::MousePress press;
        press.button = static_cast<platform::MouseButton>(rng() % 4);
        press.modifiers = static_cast<unsigned>(rng() % 8);
        fake.loop.deliverPress(*w, level::controlIndex(target), press);
    }

    // Queues the player's input and some checks for the next `step` seconds.
    void planStep(double now, double step)
    {
        if (now >= kSessionSeconds) {
            skill = Skill::Idle;
        } else if (chance(step / 20)) {
            static constexpr Skill kSkills[] = {Skill::Idle,    Skill::Casual, Skill::Casual,
                                                Skill::Good,    Skill::Good,   Skill::Good,
                                                Skill::Frantic, Skill::Frantic};
            skill = kSkills[rng() % std::size(kSkills)];
        }
        const int presses = std::poisson_distribution<int>(pressesPerSecond(skill) * step)(rng);
        for (int i = 0; i < presses; ++i) {
            fake.loop.post(now + uniform(0, step), [this] { pressAVisibleBalloon({}); });
        }
        // Now and then an auto-clicker on one balloon, past the nesting bound.
        if (skill != Skill::Idle && chance(step / 300)) {
            const Balloon b = static_cast<Balloon>(rng() % 3);
            const int run = 60 + static_cast<int>(rng() % 40);
            double at = now + uniform(0, step);
            for (int i = 0; i < run; ++i, at += uniform(0.002, 0.008)) {
                fake.loop.post(at, [this, b] { pressAVisibleBalloon(b); });
            }
        }
        for (int i = 0; i < 2; ++i) {
            fake.loop.post(now + uniform(0, step), [this] { check("event"); });
        }
    }
};

TEST_F(SoakTest, HoursOfRandomPlayKeepTheScoreLivesWindowsAndMemoryInBounds)
{
    const std::uint64_t seed = soakSeed();
    SCOPED_TRACE("replay with NUBARIO_SOAK_SEED=" + std::to_string(seed));
    rng.seed(seed);
    fake.boxes.answerer = [this](const ShownBox &box) { return answer(box); };
    fake.pictures.onLoad = [this](std::string_view file) {
        if (file == "dibujo.bmp") {
            ++pops;
            deepestNesting = std::max(deepestNesting, flow->hitNesting().depth());
        }
    };
    startUp();

    while (!fake.loop.ended() && !fake.loop.quitRequested() && !violation &&
           fake.clock.now() < kSessionSeconds + kWindDownSeconds) {
        // The balloons come back anywhere across the width, some out of sight.
        fake.random.fallback = static_cast<float>(uniform(0, 1));
        const double now = fake.clock.now();
        const double step = uniform(0.05, 0.5);
        planStep(now, step);
        runUntil(now + step);
        check("between events");
    }

    ASSERT_FALSE(violation) << *violation;
    EXPECT_EQ(fake.loop.exitStatus(), 0) << "the last question was answered No";
    EXPECT_GE(fake.clock.now(), kSessionSeconds);
    // The session went through every road it is meant to exercise.
    EXPECT_GT(levelChanges, 0);
    EXPECT_GT(wins, 0);
    EXPECT_GT(playedAgain, 0);
    EXPECT_EQ(deepestNesting, kMaxDepth);
    EXPECT_GT(ignoredPresses, 0);
    std::cout << "seed " << seed << ": " << fake.clock.now() / 3600 << " h of game time, " << pops
              << " pops, " << levelChanges << " level changes, " << wins << " wins, " << losses
              << " lost games, " << playedAgain << " new games, " << ignoredPresses
              << " presses past the nesting bound, " << fake.windows.all().size()
              << " windows in all\n";
}

} // namespace
} // namespace nubario::testing
