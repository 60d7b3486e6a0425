// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "assets/embedded_pictures.h"

namespace nubario::assets {

const char *embeddedPicturePath(platform::EmbeddedPicture picture)
{
    switch (picture) {
    case platform::EmbeddedPicture::Balloon:
        return kBalloonResource;
    }
    return kBalloonResource;
}

} // namespace nubario::assets
