// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/qt/picture/qt_picture.h"
#include "platform/qt/windows/qt_embedded_pictures.h"
#include "platform/qt/windows/qt_window_system.h"
#include "platform/window.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace nubario::testing {

// Records what a window reports; each hook, when set, runs inside the
// handler, as the game's own code would.
class RecordingEvents final : public platform::WindowEvents {
public:
    struct Press {
        std::size_t controlIndex;
        platform::MousePress press;
    };

    void timerTick() override
    {
        ++ticks;
        if (onTick) {
            onTick();
        }
    }
    void imagePressed(std::size_t controlIndex, const platform::MousePress &press) override
    {
        presses.push_back({controlIndex, press});
        if (onPress) {
            onPress(controlIndex);
        }
    }
    void closeRequested() override
    {
        ++closeRequests;
        if (onCloseRequest) {
            onCloseRequest();
        }
    }

    int ticks = 0;
    int closeRequests = 0;
    std::vector<Press> presses;
    std::function<void()> onTick;
    std::function<void(std::size_t)> onPress;
    std::function<void()> onCloseRequest;
};

// A picture that fills a fraction of its target from the left with one
// colour and draws nothing elsewhere.
class SolidPicture final : public platform::QtPicture {
public:
    explicit SolidPicture(QColor colour, double widthFraction = 1.0)
        : colour_(colour), widthFraction_(widthFraction)
    {
    }
    void paint(QPainter &painter, const QRectF &target) const override
    {
        QRectF filled = target;
        filled.setWidth(target.width() * widthFraction_);
        painter.fillRect(filled, colour_);
    }

private:
    QColor colour_;
    double widthFraction_;
};

// The window system with the program's embedded pictures, as the game has it.
struct QtWindowsFixture {
    platform::QtEmbeddedPictures embedded;
    platform::QtWindowSystem windows{embedded};
};

// Processes events until `done` holds or `seconds` have passed.
bool processUntil(const std::function<bool()> &done, double seconds = 2.0);

// What the window shows, in its own device-independent pixels.
QImage grabWindow(QWidget &widget);

} // namespace nubario::testing
