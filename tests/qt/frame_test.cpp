// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Which frame a decorated window counts in its outer size, from what the
// platform has reported so far.
#include "platform/qt/windows/qt_frame.h"

#include <gtest/gtest.h>

#include <optional>

namespace nubario::testing {
namespace {

using platform::FrameReport;

// Checks both steps on the same reports: reportedFrame says what is known, if anything, and
// countedFrame fills the gap with the design's frame.
TEST(CountedFrame, IsWhatThePlatformReallyReportsAndTheDesignsFrameUntilThen)
{
    // QMargins takes left, top, right, bottom, so 23 is the title bar's side.
    const QMargins design(4, 23, 4, 4);
    ASSERT_EQ(platform::designFrame(), design) << "60 twips a side, 345 at the top";
    struct Case {
        const char *name;
        FrameReport report;
        // Empty means nothing usable was reported, which differs from a reported frame of zero
        // width.
        std::optional<QMargins> reported;
    };
    // Each report holds the window manager's word, Qt's margins and whether the window has been
    // exposed. Zero margins from Qt count as no report, but zero margins from the window manager
    // are a real answer and stand.
    const Case cases[] = {
        {"nothing said yet", {std::nullopt, {}, false}, std::nullopt},
        {"margins before the first expose (X11: not yet the frame)",
         {std::nullopt, {1, 20, 1, 5}, false},
         std::nullopt},
        {"margins once exposed (openbox)",
         {std::nullopt, {1, 20, 1, 5}, true},
         QMargins(1, 20, 1, 5)},
        {"Qt's own Wayland decoration", {std::nullopt, {3, 30, 3, 3}, true}, QMargins(3, 30, 3, 3)},
        {"a compositor's decoration Qt does not see", {std::nullopt, {}, true}, std::nullopt},
        {"no frame, only a transient figure",
         {std::nullopt, {0, -377, -551, 0}, true},
         std::nullopt},
        {"the window manager's word (mutter), before Qt knows it",
         {QMargins(0, 37, 0, 0), {}, false},
         QMargins(0, 37, 0, 0)},
        {"the window manager's word over Qt's",
         {QMargins(0, 37, 0, 0), {0, 18, 0, 0}, true},
         QMargins(0, 37, 0, 0)},
        {"a window manager that draws no frame", {QMargins(), {}, true}, QMargins()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::reportedFrame(c.report), c.reported);
        // An empty result gives 4, 23, 4, 4, while a reported QMargins() stays all zero.
        EXPECT_EQ(platform::countedFrame(c.report), c.reported.value_or(design));
    }
}

} // namespace
} // namespace nubario::testing
