// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/bitmap_decoder.h"
#include "picture/wmf_document.h"
#include "platform/qt/picture/wmf_reader_names.h"

// The Qt player draws what the reader decoded: the reader's document types
// are the player's own vocabulary, so they are named here once, not
// qualified at every use.
namespace nubario::platform::wmf {

using namespace picture::wmf;
using picture::bmp::DecodedBitmap;

} // namespace nubario::platform::wmf
