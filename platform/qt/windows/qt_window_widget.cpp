// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/windows/qt_window_widget.h"

#include "platform/qt/desktop/qt_text.h"
#include "platform/qt/desktop/qt_x11.h"
#include "platform/qt/windows/qt_mouse_press.h"
#include "platform/qt/windows/qt_twips.h"
#include "platform/services.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QWindow>

namespace nubario::platform {

namespace {

Qt::WindowFlags flagsFor(const WindowDesign &design)
{
    Qt::WindowFlags flags = Qt::Window;
    if (design.frame == Frame::None) {
        flags |= Qt::FramelessWindowHint;
    }
    // A utility window, which KDE, mutter and xfwm4 keep off task bars by
    // themselves; the others are asked to at show (_NET_WM_STATE_SKIP_TASKBAR).
    // workaround: off the task bar, see qt_workarounds.h.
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
    return QGuiApplication::palette().color(QPalette::Window);
}

} // namespace

QtWindowWidget::QtWindowWidget(const WindowDesign &design, WindowEvents &events,
                               QtHandlerTracker &tracker, const QtEmbeddedPictures &embedded)
    : QWidget(nullptr, flagsFor(design)), events_(&events), tracker_(tracker),
      taskBarButton_(design.taskBarButton), accessible_(*this, *this),
      placement_(*this, design.frame, design.state)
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
    // Design order is both drawing order and, front-most last, the order
    // presses look for.
    controls_.reserve(controls.size());
    const QColor lineColour = palette().color(QPalette::WindowText);
    for (std::size_t index = 0; index < controls.size(); ++index) {
        const ControlDesign &control = controls[index];
        accessible_.add(index, control);
        if (const auto *label = std::get_if<LabelDesign>(&control)) {
            auto onText = [this, index](const QString &before) {
                accessible_.textChanged(index, before);
            };
            controls_.emplace_back(std::make_unique<QtLabel>(*label, background, onText, *this));
            // Readers hear a label's first text as a change from none.
            accessible_.textChanged(index, QString());
        } else if (const auto *image = std::get_if<ImageDesign>(&control)) {
            auto onName = [this, index] { accessible_.nameChanged(index); };
            controls_.emplace_back(std::make_unique<QtImage>(
                image->rect, embedded.picture(image->picture), onName, *this));
        } else {
            controls_.emplace_back(
                std::make_unique<QtLine>(std::get<LineDesign>(control), lineColour));
        }
    }
}

QtLabel &QtWindowWidget::label(std::size_t controlIndex) const
{
    return *std::get<std::unique_ptr<QtLabel>>(controls_.at(controlIndex));
}

QtImage &QtWindowWidget::image(std::size_t controlIndex) const
{
    return *std::get<std::unique_ptr<QtImage>>(controls_.at(controlIndex));
}

QtLine &QtWindowWidget::line(std::size_t controlIndex) const
{
    return *std::get<std::unique_ptr<QtLine>>(controls_.at(controlIndex));
}

void QtWindowWidget::paintEvent(QPaintEvent *event)
{
    // The background is filled already; each control paints over the ones
    // below it, and only where the window was damaged.
    QPainter painter(this);
    const QRegion &damaged = event->region();
    for (const Control &control : controls_) {
        std::visit(
            [&](const auto &item) {
                if (damaged.intersects(item->geometry())) {
                    item->paint(painter);
                }
            },
            control);
    }
}

std::optional<std::size_t> QtWindowWidget::controlAt(QPoint at) const
{
    for (std::size_t index = controls_.size(); index-- > 0;) {
        const Control &control = controls_[index];
        if (std::holds_alternative<std::unique_ptr<QtLine>>(control)) {
            continue;
        }
        const QRect rect = std::visit([](const auto &item) { return item->geometry(); }, control);
        if (rect.contains(at)) {
            return index;
        }
    }
    return std::nullopt;
}

void QtWindowWidget::updatePointer()
{
    if (bullsEye_) {
        setCursor(bullsEye_->bullsEye(devicePixelRatioF()));
    }
}

void QtWindowWidget::showAsDesigned()
{
    if (isShutDown()) {
        return;
    }
    winId();
    // The pointer is drawn at the device pixel ratio of the window's screen.
    if (!pointerFollowsScreen_) {
        pointerFollowsScreen_ = true;
        connect(windowHandle(), &QWindow::screenChanged, this, [this] { updatePointer(); });
    }
    updatePointer();
    if (!taskBarButton_) {
        // workaround: off the task bar, see qt_workarounds.h.
        askToSkipTaskBar(*windowHandle());
    }
    placement_.show();
}

TwipSize QtWindowWidget::outerSize() const
{
    return twipSize(size().grownBy(placement_.frame()));
}

bool QtWindowWidget::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    const QEvent::Type type = event->type();
    if (type == QEvent::Paint || type == QEvent::Move || type == QEvent::Resize) {
        placement_.windowEvent(type);
    }
    return handled;
}

void QtWindowWidget::freeze()
{
    events_ = nullptr;
    if (timer_) {
        timer_->stop();
    }
}

void QtWindowWidget::shutDown()
{
    freeze();
    placement_.stop();
    hide();
}

void QtWindowWidget::mousePressEvent(QMouseEvent *event)
{
    // Presses on the bare window and on labels do nothing. The window finds
    // the control at every press, also one made while another button is
    // held, which Qt would hand to whatever took the first press.
    // workaround: press with a button held, see qt_workarounds.h.
    const QPoint at = event->position().toPoint();
    const std::optional<std::size_t> index = controlAt(at);
    if (!index) {
        return;
    }
    if (const auto *image = std::get_if<std::unique_ptr<QtImage>>(&controls_[*index])) {
        const QPointF inside = event->position() - QPointF((*image)->geometry().topLeft());
        // The game may close and drop this window: touch nothing afterwards.
        deliverPress(*index, mousePressFor(inside, event->button(), event->modifiers()));
    }
}

void QtWindowWidget::closeEvent(QCloseEvent *event)
{
    // The game decides whether the window goes.
    event->ignore();
    if (!events_) {
        return;
    }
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

void QtWindowWidget::deliverPress(std::size_t controlIndex, const MousePress &press)
{
    if (!events_) {
        return;
    }
    QtHandlerTracker::Scope scope(tracker_, this);
    events_->imagePressed(controlIndex, press);
}

} // namespace nubario::platform
