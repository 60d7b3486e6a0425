// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The fonts a fresh process sees once the game has bounded them: its own
// where they are installed, else the system's sans-serif alone, said once
// on stderr, and never the rest of the installed fonts.
#include "tests/qt/game_font_families.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nubario::testing {
namespace {

struct Probe {
    QStringList families;
    QString sansSerif;
    QStringList complaints; // stderr lines of the game's own
};

Probe runProbe(const QProcessEnvironment &environment, const QStringList &arguments = {})
{
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(NUBARIO_FONT_CONFIG_PROBE), arguments);
    EXPECT_TRUE(probe.waitForFinished(30000));
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 0);
    Probe seen;
    for (const QString &line : QString::fromUtf8(probe.readAllStandardOutput()).split('\n')) {
        if (line.startsWith(QLatin1String("family: "))) {
            seen.families.append(line.mid(8));
        } else if (line.startsWith(QLatin1String("sans-serif: "))) {
            seen.sansSerif = line.mid(12);
        }
    }
    for (const QString &line : QString::fromUtf8(probe.readAllStandardError()).split('\n')) {
        if (line.startsWith(QLatin1String("nubario:"))) {
            seen.complaints.append(line);
        }
    }
    return seen;
}

QProcessEnvironment environmentWith(const QString &name, const QString &value)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(name, value);
    return environment;
}

TEST(FontConfiguration, WithTheGameFontsInstalledOnlyTheirFamiliesExistAndNothingIsSaid)
{
    const Probe seen = runProbe(QProcessEnvironment::systemEnvironment());
    ASSERT_FALSE(seen.families.isEmpty());
    for (const QString &family : seen.families) {
        EXPECT_TRUE(isGameOrScriptFamily(family)) << family.toStdString();
    }
    EXPECT_EQ(seen.sansSerif, "DejaVu Sans");
    EXPECT_TRUE(seen.complaints.isEmpty()) << seen.complaints.join('\n').toStdString();
}

// fontconfig reads every folder below FONTCONFIG_SYSROOT: an empty one
// holds neither the game's fonts nor any other.
TEST(FontConfiguration, WithNoFontAtAllNoFamilyExistsAndItIsSaidOnceInSpanish)
{
    const QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const Probe seen = runProbe(environmentWith("FONTCONFIG_SYSROOT", root.path()));
    EXPECT_TRUE(seen.families.isEmpty()) << seen.families.join(", ").toStdString();
    ASSERT_EQ(seen.complaints.size(), 1) << seen.complaints.join('\n').toStdString();
    EXPECT_EQ(seen.complaints.front(),
              "nubario: no están instaladas las fuentes del juego (Liberation, DejaVu) ni "
              "ninguna otra: los textos no se verán. Instale fonts-liberation y "
              "fonts-dejavu-core.");
}

// A system of two faces, a sans and a serif one, each its generic name's:
// the process sees the sans face alone, the serif one no more than a
// desktop's thousands.
TEST(FontConfiguration, TheSystemSansSerifAloneIsTheOnlyFamilyOfTheProcess)
{
    const QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString fonts = root.filePath("fonts");
    ASSERT_TRUE(QDir().mkpath(fonts));
    ASSERT_TRUE(
        QFile::link("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", fonts + "/DejaVuSans.ttf"));
    ASSERT_TRUE(QFile::link("/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf",
                            fonts + "/LiberationSerif-Regular.ttf"));
    QFile configuration(root.filePath("fonts.conf"));
    ASSERT_TRUE(configuration.open(QIODevice::WriteOnly));
    configuration.write(QStringLiteral(R"(<?xml version="1.0"?>
<fontconfig>
  <dir>%1</dir>
  <cachedir>%2</cachedir>
  <alias><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias><family>serif</family><prefer><family>Liberation Serif</family></prefer></alias>
</fontconfig>
)")
                            .arg(fonts, root.filePath("cache"))
                            .toUtf8());
    configuration.close();
    const QProcessEnvironment environment =
        environmentWith("FONTCONFIG_FILE", configuration.fileName());

    // The configuration as the system would have it: both faces.
    const QString systemSans = QStringLiteral("--system-sans-serif-alone");
    const Probe alone = runProbe(environment, {systemSans});
    EXPECT_EQ(alone.families.join(", ").toStdString(), "DejaVu Sans");
    EXPECT_EQ(alone.sansSerif, "DejaVu Sans");
    EXPECT_TRUE(alone.complaints.isEmpty());
}

} // namespace
} // namespace nubario::testing
