// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/controls.h"
#include "platform/window_design.h"

#include <QColor>
#include <QLabel>

#include <string>
#include <string_view>

namespace nubario::platform {

// A real QLabel, so screen readers read it. Its background is opaque in the
// window's colour, its size fixed; it takes no presses, so they fall through
// to the window.
class QtLabel final : public QLabel, public Label {
public:
    QtLabel(const LabelDesign &design, const QColor &background, QWidget *parent);

    // The text exactly as written, also where it is not valid UTF-8.
    std::string text() const override { return text_; }
    void setText(std::string_view text) override;

private:
    std::string text_;
};

} // namespace nubario::platform
