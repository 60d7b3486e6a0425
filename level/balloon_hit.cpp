// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The balloon hit: the pop, the burst wait, the points and bonus balloons.

#include "level/label_number.h"
#include "level/level_form.h"

#include "flow/window_flow.h"
#include "platform/picture_files.h"

#include <string_view>

namespace nubario::level {

namespace {

using platform::kBalloonPictureFile;
using platform::kBonusPictureFile;
using platform::kBurstPictureFile;
constexpr std::string_view kBonusTag = "bonus";

constexpr std::int64_t kPopPoints = 10;
constexpr std::int64_t kBonusLives = 1;
constexpr std::int64_t kBonusEvery = 100;
constexpr double kBurstSeconds = 0.2;

} // namespace

void LevelForm::hit(Balloon balloon)
{
    flow::HitNesting::Scope nesting(flow().hitNesting());
    if (!nesting.entered()) {
        return;
    }

    reseed();
    platform::ImageControl &image = globo(balloon);
    if (image.tag() == kBonusTag) {
        writeNumber(vidas(), readNumber(vidas()) + kBonusLives);
        image.setTag("");
    }
    image.setPicture(services().pictures.load(kBurstPictureFile));

    DELAY(kBurstSeconds);
    if (closed()) {
        return;
    }

    image.setPicture(services().pictures.load(kBalloonPictureFile));
    sendToBottom(balloon);
    writeNumber(puntaje(), readNumber(puntaje()) + kPopPoints);
    // Multiples below zero count too: C++'s remainder of -100 is 0.
    if (readNumber(puntaje()) % kBonusEvery == 0) {
        image.setPicture(services().pictures.load(kBonusPictureFile));
        image.setTag(kBonusTag);
    }
}

void LevelForm::DELAY(double seconds)
{
    platform::Clock &clock = services().clock;
    // One deadline for the check and the wait, so rounding can never leave
    // the loop asking to wait for a moment that has already passed.
    const double deadline = clock.steadySeconds() + seconds;
    while (clock.steadySeconds() < deadline) {
        services().events.processEventsUntil(deadline);
    }
}

} // namespace nubario::level
