// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// libFuzzer entry: every input goes through the strict reader, and whatever
// it accepts is played onto a small image, as the game would draw it.

#include "picture/wmf_reader.h"
#include "platform/qt/picture/wmf_player.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <span>

// Text needs the font database, which needs an application for the run.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    namespace reader = nubario::picture::wmf;
    const auto bytes = std::as_bytes(std::span(data, size));
    const nubario::picture::Result<reader::Document> result = reader::readWmf(bytes);
    // A refusal always says why.
    if (!result && result.error().reason.empty()) {
        __builtin_trap();
    }
    if (!result) {
        return 0;
    }
    QImage image(49, 33, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    nubario::platform::wmf::play(result.value(), painter, QRectF(0, 0, 49, 33));
    return 0;
}
