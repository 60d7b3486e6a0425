// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/qt/desktop/qt_handler_tracker.h"
#include "platform/qt/windows/qt_accessibility.h"
#include "platform/qt/windows/qt_embedded_pictures.h"
#include "platform/qt/windows/qt_image.h"
#include "platform/qt/windows/qt_label.h"
#include "platform/qt/windows/qt_line.h"
#include "platform/qt/windows/qt_window_placement.h"
#include "platform/window.h"
#include "platform/window_design.h"

#include <QTimer>
#include <QWidget>

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace nubario::platform {

// The top-level widget of one game window: its controls, which it paints
// itself in drawing order, its timer, and the delivery of its events to the
// game; it owns its placement on the screen and its accessible controls.
// After shutDown() it delivers nothing, whatever the toolkit still
// sends it.
class QtWindowWidget final : public QWidget, public QtAccessibleWindow {
public:
    using Control =
        std::variant<std::unique_ptr<QtLabel>, std::unique_ptr<QtImage>, std::unique_ptr<QtLine>>;

    QtWindowWidget(const WindowDesign &design, WindowEvents &events, QtHandlerTracker &tracker,
                   const QtEmbeddedPictures &embedded);

    void showAsDesigned();
    // Delivers nothing more to the game and stops the timer; stays on screen.
    void freeze();
    // Frozen and off the screen.
    void shutDown();
    bool isShutDown() const { return events_ == nullptr; }

    TwipSize outerSize() const;
    QtLabel &label(std::size_t controlIndex) const override;
    QtImage &image(std::size_t controlIndex) const override;
    QtLine &line(std::size_t controlIndex) const;
    // In drawing order, the bottom-most first.
    std::span<const Control> controls() const { return controls_; }
    // The front-most control that takes presses under `at`, in the window's
    // pixels: an image, or a label, which ignores them; lines let them
    // through.
    std::optional<std::size_t> controlAt(QPoint at) const;
    QtAccessibleControls &accessibleControls() override { return accessible_; }
    // Null when the design asks for no timer.
    const QTimer *timer() const { return timer_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void createControls(std::span<const ControlDesign> controls, const QtEmbeddedPictures &embedded,
                        const QColor &background);
    void deliverTick();
    void deliverPress(std::size_t controlIndex, const MousePress &press);
    void updatePointer();

    WindowEvents *events_;
    QtHandlerTracker &tracker_;
    const bool taskBarButton_;
    QTimer *timer_ = nullptr;
    // Set when the window shows the bull's-eye pointer.
    const QtEmbeddedPictures *bullsEye_ = nullptr;
    bool pointerFollowsScreen_ = false;
    std::vector<Control> controls_;
    // Destroyed before the controls it reads.
    QtAccessibleControls accessible_;
    QtWindowPlacement placement_;
};

} // namespace nubario::platform
