// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
#pragma once

#include "platform/qt/boxes/qt_box_handover.h"
#include "tests/qt/qt_test_support.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <memory>

#include <gtest/gtest.h>

namespace nubario::testing {

// Turns of the event loop without waiting: what runs "once the events being
// delivered are over", and nothing that waits for a timer.
inline void turnEventLoop()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

// An answered box on screen, kept by a handover of its own, and the next box.
struct Handover {
    Handover()
    {
        answered->show();
        EXPECT_TRUE(processUntil([&] { return answered->windowHandle()->isExposed(); }, 10.0));
        handover.keep(*answered, std::move(owned));
    }

    // Whether the answered box is still on screen (the handover frees it as
    // it goes).
    bool keptUp() const { return answered && answered->isVisible(); }

    std::unique_ptr<platform::QtAnsweredBox> owned =
        std::make_unique<platform::QtAnsweredBox>(nullptr);
    QPointer<platform::QtAnsweredBox> answered = owned.get();
    platform::QtBoxHandover handover;
    QWidget next;
};

} // namespace nubario::testing
