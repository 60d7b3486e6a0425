// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "platform/window_design.h"

#include <QAccessible>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <vector>

class QAccessibleInterface;

namespace nubario::platform {

class QtAccessibleControls;
class QtImage;
class QtLabel;

// What screen readers read of a window that paints its controls itself: its
// labels and images by their index in drawing order, and its accessible
// controls. The window's widget implements it, so this side need not know it.
class QtAccessibleWindow {
public:
    virtual QtLabel &label(std::size_t controlIndex) const = 0;
    virtual QtImage &image(std::size_t controlIndex) const = 0;
    virtual QtAccessibleControls &accessibleControls() = 0;

protected:
    QtAccessibleWindow() = default;
    ~QtAccessibleWindow() = default;
    QtAccessibleWindow(const QtAccessibleWindow &) = default;
    QtAccessibleWindow &operator=(const QtAccessibleWindow &) = default;
};

// What screen readers see of the game's windows: each window a frame named by
// its caption, or by the program's name when the caption is blank; a label a "label" named by its
// spoken name (its text when it has none) whose text is the label's text; an image with a spoken
// name a picture named by it and its tag; lines and unnamed images nothing at all. Installed once
// for the process; it only answers for the game's own windows.
void installAccessibleInterfaces();

// The controls of one window as screen readers see them: the window paints
// them itself, so each is a virtual child of the window's interface, made
// when a reader first asks for it and freed with the window.
class QtAccessibleControls {
public:
    // `widget` is the window's, and `window` the same window read as above.
    QtAccessibleControls(QWidget &widget, QtAccessibleWindow &window)
        : widget_(widget), window_(window)
    {
    }
    ~QtAccessibleControls();
    QtAccessibleControls(const QtAccessibleControls &) = delete;
    QtAccessibleControls &operator=(const QtAccessibleControls &) = delete;

    // Adds control `controlIndex`, in drawing order, if readers see it.
    void add(std::size_t controlIndex, const ControlDesign &design);

    // The children readers see, bottom-most first.
    int count() const { return int(spoken_.size()); }
    QAccessibleInterface *child(int index);
    int indexOf(const QAccessibleInterface *child) const;
    // The front-most child whose rectangle holds the point (screen pixels).
    QAccessibleInterface *childAt(QPoint at);

    // Tells readers that label `controlIndex` showed `before` and now shows
    // its current text, as the old text removed and the new one inserted.
    void textChanged(std::size_t controlIndex, const QString &before);
    // Tells readers that image `controlIndex`'s name changed.
    void nameChanged(std::size_t controlIndex);

private:
    struct Spoken {
        std::size_t controlIndex;
        QString name;
        bool isLabel;           // else an image
        QAccessible::Id id = 0; // 0 until a reader asked
    };
    Spoken *find(std::size_t controlIndex);

    QWidget &widget_;
    QtAccessibleWindow &window_;
    std::vector<Spoken> spoken_;
};

} // namespace nubario::platform
