// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "tests/fake/fake_services.h"

namespace nubario::testing {

// Records the box with the clock's time, then picks the answer: `answerer` first, then the fixed
// or scripted one. While it runs the box counts as open, which makes the event loop drop presses
// and close requests.
platform::Answer FakeMessageBoxes::show(std::string_view text, platform::Buttons buttons,
                                        platform::Icon icon)
{
    shown.push_back({std::string(text), buttons, icon, clock_.now()});
    // A copy, because the answerer may cause another box to be shown, and the growing vector would
    // leave a reference dangling.
    const ShownBox box = shown.back();
    struct Open {
        int &depth;
        explicit Open(int &d) : depth(d) { ++depth; }
        ~Open() { --depth; }
    } open(openDepth_);
    if (answerer) {
        return answerer(box);
    }
    if (buttons == platform::Buttons::Ok) {
        return platform::Answer::Ok;
    }
    if (yesNoAnswers.empty()) {
        return platform::Answer::No;
    }
    const platform::Answer answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

std::vector<std::string> FakeMessageBoxes::texts() const
{
    std::vector<std::string> result;
    for (const ShownBox &box : shown) {
        result.push_back(box.text);
    }
    return result;
}

} // namespace nubario::testing
