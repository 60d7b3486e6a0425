// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The game's own font configuration in a fresh process, set before the
// QApplication as the game sets it: which families Qt then sees, and what
// the generic names and a family none of them has resolve to.
#include "platform/qt/desktop/qt_font_config.h"

#include "tests/qt/game_font_families.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <string>

#include <gtest/gtest.h>

namespace nubario::testing {
namespace {

bool configured = false;

TEST(OwnFontConfiguration, IsTakenWhereTheGamesFontsAreInstalled)
{
    EXPECT_TRUE(configured);
}

TEST(OwnFontConfiguration, ShowsTheGamesFamiliesAndTheScriptFacesAndNoOther)
{
    const QStringList families = QFontDatabase::families();
    for (const char *family : {"Liberation Sans", "Liberation Serif", "Liberation Mono",
                               "Comic Neue", "DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"}) {
        EXPECT_TRUE(families.contains(QString::fromLatin1(family))) << family;
    }
    // Qt lists its own generic names beside the fonts' families.
    const QStringList generic{QStringLiteral("Sans Serif"), QStringLiteral("Serif"),
                              QStringLiteral("Monospace")};
    for (const QString &family : families) {
        EXPECT_TRUE(isGameOrScriptFamily(family) || generic.contains(family))
            << family.toStdString();
    }
}

struct Resolution {
    const char *name;
    const char *asked;
    const char *resolved;
};

const Resolution kResolutions[] = {
    {"SansSerif", "sans-serif", "DejaVu Sans"},
    {"SansSerifInWords", "Sans Serif", "DejaVu Sans"},
    {"Sans", "Sans", "DejaVu Sans"},
    {"Serif", "serif", "DejaVu Serif"},
    {"Monospace", "monospace", "DejaVu Sans Mono"},
    {"AFamilyNoneHas", "Nubes Display", "DejaVu Sans"},
    {"AFamilyItHas", "Liberation Serif", "Liberation Serif"},
};

class GenericNameTest : public ::testing::TestWithParam<Resolution> {};

TEST_P(GenericNameTest, ResolvesToTheGamesFace)
{
    const QFont font(QString::fromLatin1(GetParam().asked), 12);
    EXPECT_EQ(QFontInfo(font).family().toStdString(), GetParam().resolved);
}

INSTANTIATE_TEST_SUITE_P(Names, GenericNameTest, ::testing::ValuesIn(kResolutions),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace nubario::testing

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    nubario::testing::configured = nubario::platform::useOwnFontConfiguration();
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
