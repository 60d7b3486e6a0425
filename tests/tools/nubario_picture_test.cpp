// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace nubario::testing {
namespace {

// The defaults describe a run that gave no result: -1 matches none of the exit codes 0, 1 and 2
// that the tests expect, so a tool that hangs or cannot start fails the check instead of passing
// as a refusal.
struct ToolRun {
    int exitCode = -1;
    QString errors;
};

ToolRun runTool(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(NUBARIO_TEST_PICTURE_TOOL), args);
    // False after 30 seconds, and also when the program never started; both end in the default
    // ToolRun.
    if (!process.waitForFinished(30'000)) {
        process.kill();
        // Waits for the killed process to end, so that the QProcess is not destroyed while its
        // child still runs.
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

QString runtimeFile(const char *name)
{
    // The macro must expand to a string literal, because the slash is joined to it at compile
    // time.
    return QStringLiteral(NUBARIO_TEST_RUNTIME_DIR "/") + QLatin1String(name);
}

class PictureToolTest : public ::testing::Test {
protected:
    QString out(const char *name) const { return dir_.filePath(QLatin1String(name)); }

    // GoogleTest builds a new fixture for each test, so every test gets its own directory, removed
    // with its contents afterwards. A picture found there cannot be left over from another test.
    QTemporaryDir dir_;
};

TEST_F(PictureToolTest, RendersTheBalloonTransparentAroundItsDisc)
{
    const ToolRun run =
        runTool({runtimeFile("Yinyang.wmf"), out("b.png"), QStringLiteral("60x40")});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QImage image(out("b.png"));
    ASSERT_EQ(image.size(), QSize(60, 40));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "corners stay transparent";
    EXPECT_EQ(qAlpha(image.pixel(59, 39)), 0);
    // The left half is red, the right half yellow.
    EXPECT_EQ(image.pixelColor(12, 22), QColor(255, 0, 0));
    // The two sample points mirror each other through the centre (30, 20): 18 columns to either
    // side and 2 rows below or above.
    EXPECT_EQ(image.pixelColor(48, 18), QColor(255, 255, 0));
}

TEST_F(PictureToolTest, WithoutASizeUsesTheFrameAtItsUnitsPerInchOrABitmapsPixels)
{
    // The family samples are 1000 x 1000 twips: 66.7 px at 96 dpi.
    ASSERT_EQ(
        runTool({QStringLiteral(NUBARIO_TEST_SAMPLES_DIR "/shapes.wmf"), out("s.png")}).exitCode,
        0);
    // 1000 / 1440 inch * 96 = 66.67, which the tool rounds to 67; truncation would give 66.
    EXPECT_EQ(QImage(out("s.png")).size(), QSize(67, 67));
    // Without a placeable header the frame is the window, one unit a pixel.
    ASSERT_EQ(
        runTool({QStringLiteral(NUBARIO_TEST_SAMPLES_DIR "/unplaced.wmf"), out("u.png")}).exitCode,
        0);
    EXPECT_EQ(QImage(out("u.png")).size(), QSize(1000, 1000));
    ASSERT_EQ(runTool({runtimeFile("dibujo.bmp"), out("d.png")}).exitCode, 0);
    EXPECT_EQ(QImage(out("d.png")).size(), QImage(runtimeFile("dibujo.bmp")).size());
}

TEST_F(PictureToolTest, ARefusedFileExitsOneWithTheSpanishReason)
{
    const QString bad = out("roto.wmf");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("esto no es un metarchivo");
    // Closing flushes the buffered bytes to disk before the other process reads the file.
    file.close();
    const ToolRun run = runTool({bad, out("r.png")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("no es un metarchivo")))
        << run.errors.toStdString();
    // Loading fails before anything is rendered or saved, so no output may appear.
    EXPECT_FALSE(QFile::exists(out("r.png")));
}

TEST_F(PictureToolTest, BadArgumentsExitTwoWithTheUsage)
{
    // With the output path left out, the tool sees two arguments counting its own name, below its
    // minimum of three.
    EXPECT_EQ(runTool({runtimeFile("Yinyang.wmf")}).exitCode, 2);
    const ToolRun run =
        runTool({runtimeFile("Yinyang.wmf"), out("x.png"), QStringLiteral("ancho")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("tamaño inválido")));
}

} // namespace
} // namespace nubario::testing
