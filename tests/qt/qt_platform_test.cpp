// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The platform as main() builds it, and the application-wide settings the
// game's end of program relies on.
#include "platform/qt/qt_platform.h"

#include "level/level_design.h"
#include "tests/qt/qt_test_support.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

namespace nubario::testing {
namespace {

// Checks the application-wide settings and the wiring of QtPlatform against the QApplication that
// the test program's main() has already made. The first case runs the real main loop, hides the
// last window inside it and tells by the exit code what ended the loop. The others compare the
// desktop file name, a file on disk and the addresses of the services.
TEST(QtPlatform, HidingTheLastWindowDoesNotEndTheMainLoop)
{
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    ASSERT_NE(application, nullptr);
    platform::applyApplicationSettings(*application);
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());

    platform::QtPlatform qt(*application);
    RecordingEvents events;
    std::unique_ptr<platform::Window> window =
        qt.services().windows.createWindow(level::windowDesign(level::Level::One), events);
    QObject receiver;
    // A zero timer fires only once exec() is running, so the window is shown and closed inside the
    // loop that has to outlive it.
    QTimer::singleShot(0, &receiver, [&] {
        window->show();
        window->close();
    });
    // Only this may end the loop; a quit on the last window would return 0.
    QTimer::singleShot(200, &receiver, [] { QCoreApplication::exit(5); });
    EXPECT_EQ(QCoreApplication::exec(), 5);
}

TEST(QtPlatform, TheDesktopFileNameIsTheInstalledDesktopEntry)
{
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    ASSERT_NE(application, nullptr);
    // Cleared first because main() may already have applied the settings, and the name has to come
    // from the call below.
    QGuiApplication::setDesktopFileName(QString());
    platform::applyApplicationSettings(*application);
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("io.github.nubario.nubario"));
    const QString entry = QStringLiteral(NUBARIO_SOURCE_DIR "/dist/%1.desktop")
                              .arg(QGuiApplication::desktopFileName());
    EXPECT_TRUE(QFileInfo::exists(entry)) << entry.toStdString();
}

TEST(QtPlatform, PicturesComeFromTheProgramFolder)
{
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    ASSERT_NE(application, nullptr);
    platform::QtPlatform qt(*application);
    const platform::Platform services = qt.services();
    EXPECT_EQ(&services.windows, &qt.windows());
    EXPECT_EQ(&services.messages, &qt.messages());
    // The cast is unchecked and holds only while QtPlatform serves its pictures through a
    // QtPictureFiles.
    EXPECT_EQ(static_cast<platform::QtPictureFiles &>(services.pictures).directory(),
              platform::QtPictureFiles::programDirectory());
}

} // namespace
} // namespace nubario::testing
