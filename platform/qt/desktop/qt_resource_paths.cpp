// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/desktop/qt_resource_paths.h"

namespace nubario::platform {

const char *embeddedPicturePath(EmbeddedPicture picture)
{
    switch (picture) {
    case EmbeddedPicture::Balloon:
        return kBalloonResource;
    }
    return kBalloonResource;
}

} // namespace nubario::platform
