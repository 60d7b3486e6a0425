// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/services.h"

#include <QString>

#include <functional>
#include <memory>
#include <string_view>

class QMessageBox;

namespace nubario::platform {

class QtBoxHandover;
class QtHandlerTracker;

// Modal boxes with Spanish buttons, "Sí" before "No" on every desktop, wide
// enough for their whole caption. Escape or the close box choose "No" in a
// Yes/No box and "Aceptar" in an OK box. A box asked for by a window's
// handler belongs to that window and is modal to it alone; any other box is
// modal to the whole program. `show` returns as soon as the box is answered;
// the box stays on screen, deaf to further answers, until a box that follows
// at once is up, so the window under them is never handed the keyboard in
// between.
class QtMessageBoxes final : public MessageBoxes {
public:
    // `tracker` tells whose handler asks; without one no box has an owner.
    explicit QtMessageBoxes(const QtHandlerTracker *tracker = nullptr);
    ~QtMessageBoxes() override;
    QtMessageBoxes(const QtMessageBoxes &) = delete;
    QtMessageBoxes &operator=(const QtMessageBoxes &) = delete;

    // Called with the box once it is up and modal, from inside its own event
    // loop: a test answers the box through it as a person would (clicks,
    // keys), without one.
    using Answerer = std::function<void(QMessageBox &)>;

    Answer show(std::string_view text, Buttons buttons, Icon icon) override;

    // Shows a box from a QString, for the platform's own messages.
    Answer show(const QString &text, Buttons buttons, Icon icon);

    void setAnswerer(Answerer answerer) { answerer_ = std::move(answerer); }

private:
    const QtHandlerTracker *tracker_;
    Answerer answerer_;
    // Keeps an answered box up until the next one is.
    std::unique_ptr<QtBoxHandover> handover_;
};

} // namespace nubario::platform
