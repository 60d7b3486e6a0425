// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace nubario::bench {

// The baseline draws its own images; it reads nothing the game ships.
QImage baselineBalloonImage(QSize size);

// Writes a 24-bit bitmap of `size` to `path`, for the load figures.
bool writeBaselineBitmap(const QString &path, QSize size);

} // namespace nubario::bench
