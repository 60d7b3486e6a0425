// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/windows/qt_mouse_press.h"

#include "platform/qt/windows/qt_twips.h"

#include <cmath>

namespace nubario::platform {

namespace {

// Translates a Qt mouse press into the platform's MousePress. mousePressFor() combines three
// independent conversions: the button, the held modifiers as a bit mask, and the position in
// twips. Buttons besides left, right and middle, such as back and forward, become Other.
MouseButton buttonFor(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return MouseButton::Other;
    }
}

unsigned modifiersFor(Qt::KeyboardModifiers held)
{
    auto modifiers = static_cast<unsigned>(Modifier::None);
    if (held & Qt::ShiftModifier) {
        modifiers |= static_cast<unsigned>(Modifier::Shift);
    }
    if (held & Qt::ControlModifier) {
        modifiers |= static_cast<unsigned>(Modifier::Control);
    }
    if (held & Qt::AltModifier) {
        modifiers |= static_cast<unsigned>(Modifier::Alt);
    }
    return modifiers;
}

// Multiplies before rounding, so a press between two pixels keeps its fraction; halves go away
// from zero, unlike in pixelEdge(), which rounds them up.
int twipsFromPixels(double pixels)
{
    return static_cast<int>(std::lround(pixels * kTwipsPerPixel));
}

} // namespace

MousePress mousePressFor(QPointF at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    return MousePress{buttonFor(button), modifiersFor(modifiers),
                      TwipPoint{twipsFromPixels(at.x()), twipsFromPixels(at.y())}};
}

} // namespace nubario::platform
