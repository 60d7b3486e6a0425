// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

class QLabel;
class QString;
class QWidget;

namespace nubario::platform {

// What screen readers see of the game's windows: each window a frame named by
// its caption; a label a "label" named by its spoken name (its text when it
// has none) whose text is the label's text; an image with a spoken name a
// picture named by it and its tag; lines and unnamed images nothing at all.
// Installed once for the process; it only answers for the game's own widgets.
void installAccessibleInterfaces();

// Tells screen readers that `label`'s text was `before` and is now its
// current text, as a text change they can follow.
void announceTextChange(QLabel &label, const QString &before);

// Tells screen readers that `widget`'s name changed.
void announceNameChange(QWidget &widget);

} // namespace nubario::platform
