// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Picture files beside the program: read at every use, from the folder of
// the real executable, and a failure that ends the program after a box.
#include "level/level_design.h"
#include "platform/qt/boxes/qt_message_boxes.h"
#include "platform/qt/picture/qt_picture.h"
#include "platform/qt/qt_picture_files.h"
#include "tests/qt/qt_test_support.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace nubario::testing {
namespace {

// Writes small picture files to disk, loads them through QtPictureFiles and checks what comes back
// or how the program ends. Loads that succeed are judged by the colour the picture paints. Loads
// that fail end the process, so they run in a death test's child: an answerer, set before load()
// is called, prints the message box to stderr and presses its button, and the parent matches the
// exit status and the printed text.
void writeBitmap(const QString &path, QColor colour)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path, "BMP"));
}

// Stretches the picture over an 8 x 8 canvas and samples pixel (4, 4). The test files are 4 x 4,
// covering pixels 0 to 3, so one drawn unscaled from the corner would leave the sampled pixel
// transparent.
QColor drawnColour(const platform::PictureRef &picture)
{
    const auto *drawable = dynamic_cast<const platform::QtPicture *>(picture.get());
    if (!drawable) {
        // An invalid QColor equals no valid colour, so a null picture or one of another type fails
        // the caller's comparison.
        return {};
    }
    QImage canvas(8, 8, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    drawable->paint(painter, QRectF(0, 0, 8, 8));
    painter.end();
    return canvas.pixelColor(4, 4);
}

class PictureFiles : public ::testing::Test {
protected:
    platform::QtMessageBoxes boxes;
    QTemporaryDir folder;
    platform::QtPictureFiles files{boxes, folder.path()};
};

TEST_F(PictureFiles, LoadsAFileFromItsFolder)
{
    ASSERT_TRUE(folder.isValid());
    writeBitmap(folder.filePath("dibujo.bmp"), Qt::red);
    const platform::PictureRef picture = files.load("dibujo.bmp");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(drawnColour(picture), QColor(Qt::red));
}

TEST_F(PictureFiles, EveryLoadReadsTheFileAfresh)
{
    writeBitmap(folder.filePath("globobonus.bmp"), Qt::red);
    const platform::PictureRef first = files.load("globobonus.bmp");
    writeBitmap(folder.filePath("globobonus.bmp"), Qt::blue);
    const platform::PictureRef second = files.load("globobonus.bmp");
    // A cache keyed by file name would hand back the first picture again. The first must also stay
    // red after its file is overwritten.
    EXPECT_NE(first, second);
    EXPECT_EQ(drawnColour(first), QColor(Qt::red));
    EXPECT_EQ(drawnColour(second), QColor(Qt::blue));
}

TEST_F(PictureFiles, TheProgramFolderIsTheRealExecutablesWhateverTheWorkingFolder)
{
    const QString expected =
        QString::fromStdString(std::filesystem::canonical(NUBARIO_TEST_BINARY_DIR).string());
    EXPECT_EQ(platform::QtPictureFiles::programDirectory(), expected);

    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path().toStdString());
    const QString fromElsewhere = platform::QtPictureFiles::programDirectory();
    const platform::QtPictureFiles defaults(boxes);
    // The working folder belongs to the whole process, so it is put back before the checks and
    // before the temporary folder is deleted.
    std::filesystem::current_path(before);
    EXPECT_EQ(fromElsewhere, expected);
    EXPECT_EQ(defaults.directory(), expected);
}

// The box's look, written where the parent process can read it, then a click
// on its only button.
void reportAndAccept(QMessageBox &box)
{
    std::fprintf(stderr, "[%s|%s|%s]\n", qPrintable(box.windowTitle()), qPrintable(box.text()),
                 qPrintable(box.buttons().at(0)->text()));
    QTest::mouseClick(box.buttons().at(0), Qt::LeftButton);
}

// A death test runs again in a fresh process, so its folder must have the
// same path in both: one per test, in the build tree.
class PictureFilesDeathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(path));
        // A file left by an earlier run would make the missing-file case load it. The result is
        // ignored because there is usually nothing to remove. The child process runs this set-up
        // again too.
        QFile::remove(QDir(path).filePath("dibujo.bmp"));
    }

    // Declared before files, which is built from it. The test's name is available here because a
    // fixture is constructed while its test is current.
    const QString path =
        QDir(QStringLiteral(NUBARIO_TEST_BINARY_DIR))
            .filePath(QStringLiteral("picture-files/") +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    platform::QtMessageBoxes boxes;
    platform::QtPictureFiles files{boxes, path};
};

TEST_F(PictureFilesDeathTest, AMissingFileShowsItsFullPathInABoxThenEndsWithStatusOne)
{
    const std::string file = QDir(path).filePath("dibujo.bmp").toStdString();
    // The statement runs in the child, and a load() that returned would fail the test. HasSubstr
    // compares literally, so dots and other signs in the path are not read as a pattern.
    EXPECT_EXIT(
        {
            boxes.setAnswerer(reportAndAccept);
            files.load("dibujo.bmp");
        },
        ::testing::ExitedWithCode(1),
        ::testing::HasSubstr("[nubario|No se pudo cargar la imagen \"" + file + "\""));
}

TEST_F(PictureFilesDeathTest, ADamagedFileEndsTheProgramAfterTheBoxToo)
{
    QFile damaged(QDir(path).filePath("dibujo.bmp"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("BM not really a bitmap");
    damaged.close();
    // Three separate substrings pin the title, the file's path and the button, and leave the
    // wording of the message between them open.
    EXPECT_EXIT(
        {
            boxes.setAnswerer(reportAndAccept);
            files.load("dibujo.bmp");
        },
        ::testing::ExitedWithCode(1),
        ::testing::AllOf(::testing::HasSubstr("[nubario|"),
                         ::testing::HasSubstr(damaged.fileName().toStdString()),
                         ::testing::HasSubstr("|Aceptar]")));
}

// A failure's box runs the event loop; had the game's windows kept ticking,
// the game would go on, even show its own boxes, behind the error.
TEST(PictureFilesFreezeDeathTest, NoWindowTicksWhileTheFailuresBoxIsOpen)
{
    // The windows and boxes are made inside the statement, so they live in the child alone.
    // Waiting for a first tick comes before the failing load, since a timer that had not started
    // would also count zero. The window system is passed to files here, unlike in the other cases.
    EXPECT_EXIT(
        {
            QtWindowsFixture fixture;
            RecordingEvents events;
            const platform::WindowDesign design = level::windowDesign(level::Level::One);
            auto window = fixture.windows.createQtWindow(design, events);
            window->show();
            processUntil([&] { return events.ticks > 0; });
            platform::QtMessageBoxes boxes;
            boxes.setAnswerer([&](QMessageBox &box) {
                const int before = events.ticks;
                QTest::qWait(300); // five periods of the level's timer
                std::fprintf(stderr, "[ticks before: %d, under the box: %d]\n", before,
                             events.ticks - before);
                QTest::mouseClick(box.buttons().at(0), Qt::LeftButton);
            });
            platform::QtPictureFiles files(boxes, QStringLiteral("/nonexistent-nubario"),
                                           &fixture.windows);
            files.load("dibujo.bmp");
        },
        ::testing::ExitedWithCode(1), ::testing::ContainsRegex("under the box: 0\\]"));
}

} // namespace
} // namespace nubario::testing
