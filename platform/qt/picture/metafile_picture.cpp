// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/picture/metafile_picture.h"

#include "platform/qt/picture/wmf_player.h"

namespace nubario::platform {

void MetafilePicture::paint(QPainter &painter, const QRectF &target) const
{
    wmf::play(document_, painter, target);
}

} // namespace nubario::platform
