// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/wmf_document.h"
#include "platform/qt/picture/wmf_reader_names.h"

#include <QFontDatabase>

#include <span>
#include <string>

namespace nubario::platform::wmf {

// The scripts whose text needs faces beyond the game's own.
enum class Script {
    Latin,
    Japanese,
    Korean,
    SimplifiedChinese,
    TraditionalChinese,
    Thai,
    Hebrew,
    Arabic,
    Symbols
};

// The faces a script's text tries before the game's own: a fixed, short
// list of families from the desktop's font set, each of a named file.
struct ScriptFaces {
    Script script;
    QFontDatabase::WritingSystem writingSystem;
    std::span<const char *const> families;
};

// By the font's character set and encoding.
Script scriptOf(const Font &font);
const ScriptFaces &facesOf(Script script);

// The part of the game's private font configuration that lets in those
// families' files and no other of their folders', and the files it adds by
// name (those not installed are left out): the game never sees the rest of
// a desktop's fonts.
std::string scriptFontConfiguration();
std::span<const char *const> scriptFontFiles();

} // namespace nubario::platform::wmf
