// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The random generator and the clock that seeds it.

#include "platform/system/seeded_random.h"
#include "platform/system/system_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

namespace nubario::testing {
namespace {

using platform::SeededRandom;
using platform::SystemClock;

TEST(SeededRandom, TheLargestBitPatternStaysBelowOne)
{
    // Scaling all 64 bits into a float would round this up to exactly 1.
    const float r = SeededRandom::toUnitFloat(std::numeric_limits<std::uint64_t>::max());
    EXPECT_LT(r, 1.0f);
    EXPECT_EQ(r, std::nextafter(1.0f, 0.0f));
    EXPECT_EQ(SeededRandom::toUnitFloat(0), 0.0f);
}

TEST(SeededRandom, DrawsStayInTheUnitIntervalAndSpreadOverIt)
{
    SeededRandom random;
    random.seed(12345);
    int low = 0;
    int high = 0;
    for (int i = 0; i < 100000; ++i) {
        const float r = random.next();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        low += r < 0.1f;
        high += r >= 0.9f;
    }
    // About a tenth in each end; a stuck or biased generator lands far off.
    EXPECT_NEAR(low, 10000, 600);
    EXPECT_NEAR(high, 10000, 600);
}

TEST(SeededRandom, TheSameSeedRepeatsAndNeighbouringSeedsDiffer)
{
    SeededRandom a;
    SeededRandom b;
    a.seed(1'700'000'000'000'001ull);
    b.seed(1'700'000'000'000'001ull);
    EXPECT_EQ(a.next(), b.next());

    // Seeds one microsecond apart, as two re-seeds in one second give.
    std::set<float> firstDraws;
    for (std::uint64_t micro = 0; micro < 1000; ++micro) {
        SeededRandom random;
        random.seed(1'700'000'000'000'000ull + micro);
        firstDraws.insert(random.next());
    }
    EXPECT_GT(firstDraws.size(), 990u);
}

TEST(SystemClock, TimeOfDayResolvesBelowASecondAndSteadyTimeNeverGoesBack)
{
    SystemClock clock;
    std::set<std::uint64_t> seeds;
    double last = clock.steadySeconds();
    for (int i = 0; i < 2000 && seeds.size() < 3; ++i) {
        seeds.insert(clock.timeOfDay());
        const double now = clock.steadySeconds();
        ASSERT_GE(now, last);
        last = now;
    }
    // Several distinct seeds within a few milliseconds: finer than seconds.
    EXPECT_GE(seeds.size(), 3u);
    EXPECT_LT(*seeds.rbegin() - *seeds.begin(), 1'000'000u);
}

} // namespace
} // namespace nubario::testing
