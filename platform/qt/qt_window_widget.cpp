// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/qt_window_widget.h"

#include "platform/qt/qt_text.h"
#include "platform/qt/qt_twips.h"
#include "platform/services.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <QWindow>

namespace nubario::platform {

namespace {

// Builds a window's controls from its design, paints them, and turns timer ticks, image presses
// and close requests into calls on the game's WindowEvents. The events_ pointer is the shared
// switch: each delivery checks it first, and freezing clears it for good. Each delivery also holds
// a tracker scope during the call, because the game may destroy the window's handle from inside
// it. A control keeps its index in the design from creation through hit test to delivery.
Qt::WindowFlags flagsFor(const WindowDesign &design)
{
    Qt::WindowFlags flags = Qt::Window;
    if (design.frame == Frame::None) {
        flags |= Qt::FramelessWindowHint;
    }
    // A utility window, which KDE, mutter and xfwm4 keep off task bars by
    // themselves; the others are asked to at show (_NET_WM_STATE_SKIP_TASKBAR).
    if (!design.taskBarButton) {
        flags |= Qt::Tool;
    }
    return flags;
}

QColor colourFor(SystemColour colour)
{
    switch (colour) {
    case SystemColour::ActiveTitleText:
        return Qt::white;
    case SystemColour::ButtonFace:
        break;
    }
    // ButtonFace follows the desktop's palette; a value outside the enumerators would get the same
    // colour.
    return QGuiApplication::palette().color(QPalette::Window);
}

} // namespace

QtWindowWidget::QtWindowWidget(const WindowDesign &design, WindowEvents &events,
                               QtHandlerTracker &tracker, const QtEmbeddedPictures &embedded)
    : QWidget(nullptr, flagsFor(design)), events_(&events), tracker_(tracker), frame_(design.frame),
      state_(design.state), taskBarButton_(design.taskBarButton)
{
    setWindowTitle(toQString(design.caption));
    const QColor background = colourFor(design.background);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background);
    setPalette(colours);
    setAutoFillBackground(true);
    if (design.pointer == Pointer::BullsEye) {
        bullsEye_ = &embedded;
    }
    updatePointer();
    if (design.icon) {
        setWindowIcon(embedded.icon());
    }
    resize(pixelSize(design.clientSize));
    createControls(design.controls, embedded, background);

    if (design.timerPeriodMs > 0) {
        timer_ = new QTimer(this);
        timer_->setTimerType(Qt::PreciseTimer);
        timer_->setInterval(effectiveTimerPeriod(design.timerPeriodMs));
        connect(timer_, &QTimer::timeout, this, [this] { deliverTick(); });
        timer_->start();
    }
}

void QtWindowWidget::createControls(std::span<const ControlDesign> controls,
                                    const QtEmbeddedPictures &embedded, const QColor &background)
{
    // Each child is stacked over the ones before it: design order is both
    // drawing order and, front-most last, the order presses look for.
    controls_.reserve(controls.size());
    for (std::size_t index = 0; index < controls.size(); ++index) {
        const ControlDesign &control = controls[index];
        if (const auto *label = std::get_if<LabelDesign>(&control)) {
            controls_.emplace_back(new QtLabel(*label, background, this));
        } else if (const auto *image = std::get_if<ImageDesign>(&control)) {
            auto onPress = [this, index](const MousePress &press) { deliverPress(index, press); };
            auto *picture =
                new QtImage(image->rect, embedded.picture(image->picture), onPress, this);
            picture->setAccessibleName(toQString(image->spokenName));
            controls_.emplace_back(picture);
        } else {
            controls_.emplace_back(new QtLine(std::get<LineDesign>(control), this));
        }
    }
}

QtLabel &QtWindowWidget::label(std::size_t controlIndex) const
{
    return *std::get<QtLabel *>(controls_.at(controlIndex));
}

QtImage &QtWindowWidget::image(std::size_t controlIndex) const
{
    return *std::get<QtImage *>(controls_.at(controlIndex));
}

QtLine &QtWindowWidget::line(std::size_t controlIndex) const
{
    return *std::get<QtLine *>(controls_.at(controlIndex));
}

// The cursor is made for one device pixel ratio, so this must run again when the window changes
// screen. Without a bull's-eye the default cursor stays.
void QtWindowWidget::updatePointer()
{
    if (bullsEye_) {
        setCursor(bullsEye_->bullsEye(devicePixelRatioF()));
    }
}

void QtWindowWidget::freeze()
{
    // Stopping the timer would not hold back presses or close requests; the null pointer does. It
    // also makes isShutDown() true, so showAsDesigned() does nothing from here on.
    events_ = nullptr;
    if (timer_) {
        timer_->stop();
    }
}

// Can run twice, from close() and again from the handle's destructor; the second run changes
// nothing.
void QtWindowWidget::shutDown()
{
    freeze();
    // A late frame report must not move a window that has been taken down.
    centreOnFrame_ = false;
    hide();
}

void QtWindowWidget::mousePressEvent(QMouseEvent *event)
{
    // Presses on the bare window and on labels do nothing. One made while
    // another button is held may belong to a balloon all the same: Qt hands
    // it to whatever took the first press, so find the front-most control
    // under the pointer now.
    if (event->buttons() == event->button()) {
        return;
    }
    const QPoint at = event->position().toPoint();
    if (auto *image = dynamic_cast<QtImage *>(childAt(at))) {
        image->press(image->mapFrom(this, event->position()), event->button(), event->modifiers());
    }
}

void QtWindowWidget::closeEvent(QCloseEvent *event)
{
    // The game decides whether the window goes.
    event->ignore();
    // Checked after the ignore, so a frozen window also stays open when the user tries to close
    // it.
    if (!events_) {
        return;
    }
    // Opened before the call: if the game destroys the window's handle in its handler, the tracker
    // takes the widget over instead of letting it be freed under this function.
    QtHandlerTracker::Scope scope(tracker_, this);
    events_->closeRequested();
}

void QtWindowWidget::deliverTick()
{
    if (!events_) {
        return;
    }
    QtHandlerTracker::Scope scope(tracker_, this);
    events_->timerTick();
}

// Reached through the callback given to the image in createControls(). The game receives the same
// index it would pass to image().
void QtWindowWidget::deliverPress(std::size_t controlIndex, const MousePress &press)
{
    if (!events_) {
        return;
    }
    QtHandlerTracker::Scope scope(tracker_, this);
    events_->imagePressed(controlIndex, press);
}

} // namespace nubario::platform
