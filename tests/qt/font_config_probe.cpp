// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Bounds the fonts as the game does at start-up (or, with
// --system-sans-serif-alone, takes the system's sans-serif alone), then
// prints every family Qt sees, one a line, and last what "sans-serif"
// resolves to.
#include "platform/qt/desktop/qt_font_config.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <string_view>

int main(int argc, char **argv)
{
    if (argc > 1 && std::string_view(argv[1]) == "--system-sans-serif-alone") {
        nubario::platform::useSystemSansSerifAlone();
    } else {
        nubario::platform::boundFontConfiguration();
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    // Qt names its generic families itself, whatever fonts exist.
    const QStringList generic{"Monospace", "Sans Serif", "Serif"};
    for (const QString &family : QFontDatabase::families()) {
        if (generic.contains(family)) {
            continue;
        }
        std::printf("family: %s\n", qPrintable(family));
    }
    std::printf("sans-serif: %s\n",
                qPrintable(QFontInfo(QFont(QStringLiteral("sans-serif"))).family()));
    return 0;
}
