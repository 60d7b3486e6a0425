// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Loading by file name: the format comes from the ending, and a file that is
// not there or not readable fails with the reason.

#include "test_pictures.h"

#include "platform/qt/picture/picture_cache.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>

#include <ostream>
#include <string>

namespace nubario::testing {
namespace {

using platform::PictureFormat;

// One row of the ending test. The format is compared just when known is true, so the refused names
// carry Bitmap as a filler that is never read. PrintTo makes gtest show the quoted name instead of
// the raw bytes of the struct.
struct NameCase {
    const char *name;
    bool known;
    PictureFormat format;
    friend void PrintTo(const NameCase &row, std::ostream *os) { *os << '"' << row.name << '"'; }
};

class PictureFormatTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(PictureFormatTest, ComesFromTheFileNameEnding)
{
    const auto format = platform::pictureFormatFor(QString::fromUtf8(GetParam().name));
    // ASSERT leaves the test on a mismatch, so the optional is not dereferenced below while it is
    // empty.
    ASSERT_EQ(format.has_value(), GetParam().known);
    if (GetParam().known) {
        EXPECT_EQ(*format, GetParam().format);
    }
}

// The rows cover mixed case, a folder in front of the name, a bare "bmp" without a dot, an ending
// followed by another one, and no name at all.
INSTANTIATE_TEST_SUITE_P(Names, PictureFormatTest,
                         ::testing::Values(NameCase{"dibujo.bmp", true, PictureFormat::Bitmap},
                                           NameCase{"Yinyang.wmf", true, PictureFormat::Metafile},
                                           NameCase{"GLOBO.BMP", true, PictureFormat::Bitmap},
                                           NameCase{"a/b/Dibujo.Wmf", true,
                                                    PictureFormat::Metafile},
                                           NameCase{"dibujo.png", false, PictureFormat::Bitmap},
                                           NameCase{"bmp", false, PictureFormat::Bitmap},
                                           NameCase{"dibujo.bmp.txt", false, PictureFormat::Bitmap},
                                           NameCase{"", false, PictureFormat::Bitmap}),
                         [](const auto &info) {
                             // The file name with each character gtest refuses as '_'.
                             std::string name = std::string("Name_") + info.param.name;
                             // "a/b/Dibujo.Wmf" becomes Name_a_b_Dibujo_Wmf, and the empty name
                             // becomes Name_. gtest wants unique names, so two rows that differ
                             // just in punctuation would clash.
                             for (char &c : name) {
                                 // The cast is needed because isalnum is undefined for a negative
                                 // char.
                                 if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

class PictureFileTest : public ::testing::Test {
protected:
    QString path(const char *name) const { return dir_.filePath(QString::fromUtf8(name)); }

    // ASSERT_TRUE returns from this helper alone: after a failed open the calling test is marked
    // as failed but still runs on. WriteOnly truncates an existing file, so a second write to the
    // same name replaces its content whole.
    void write(const char *name, const QByteArray &bytes) const
    {
        // The file closes at the end of this scope, which flushes the bytes before the test loads
        // them.
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // gtest builds a new fixture for each test, so each starts with an empty folder of its own,
    // removed with the fixture.
    QTemporaryDir dir_;
};

TEST_F(PictureFileTest, MissingFileSaysItDoesNotExist)
{
    const platform::PictureLoad load = platform::loadPictureFile(path("dibujo.bmp"));
    EXPECT_EQ(errorOf(load), "el archivo no existe");
}

TEST_F(PictureFileTest, FolderWithAPictureNameIsNotAFile)
{
    // The folder's name has a known ending, so the refusal has to come from what it is and not
    // from how it is called.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("Yinyang.wmf"));
    EXPECT_EQ(errorOf(platform::loadPictureFile(path("Yinyang.wmf"))), "no es un archivo");
}

TEST_F(PictureFileTest, UnknownEndingIsRefusedBeforeReading)
{
    // The bytes are those of the real bitmap; what differs is the ending, so that alone accounts
    // for the refusal.
    write("dibujo.png", readFile(runtimeDir() + "/dibujo.bmp"));
    EXPECT_EQ(errorOf(platform::loadPictureFile(path("dibujo.png"))),
              "tipo de archivo desconocido");
}

TEST_F(PictureFileTest, ContentMustMatchTheEnding)
{
    // The contents are swapped both ways: the ending picks the decoder, and that decoder has to
    // reject the other format by itself.
    write("dibujo.wmf", readFile(runtimeDir() + "/dibujo.bmp"));
    write("Yinyang.bmp", readFile(runtimeDir() + "/Yinyang.wmf"));
    EXPECT_EQ(errorOf(platform::loadPictureFile(path("dibujo.wmf"))), "no es un metarchivo");
    EXPECT_EQ(errorOf(platform::loadPictureFile(path("Yinyang.bmp"))),
              "no es un mapa de bits (firma inválida)");
}

TEST_F(PictureFileTest, EmptyFileIsNotAPicture)
{
    write("globobonus.bmp", QByteArray());
    // Any reason will do here; the test does not tie down its wording.
    EXPECT_FALSE(errorOf(platform::loadPictureFile(path("globobonus.bmp"))).empty());
}

// Read afresh at every call through the one cache the game keeps: a
// replaced file shows from its next load on, never the decoding kept.
TEST_F(PictureFileTest, EachLoadReadsTheFileAgain)
{
    platform::PictureCache cache;
    write("Yinyang.wmf", readFile(runtimeDir() + "/Yinyang.wmf"));
    // The first load must succeed, or the failure below would not show that the file was read a
    // second time.
    ASSERT_EQ(errorOf(cache.load(path("Yinyang.wmf"))), "");
    // These 14 bytes end before a metafile header does, so the second load reports the length.
    write("Yinyang.wmf", QByteArray("not a metafile"));
    EXPECT_EQ(errorOf(cache.load(path("Yinyang.wmf"))), "archivo demasiado corto para la cabecera");
}

} // namespace
} // namespace nubario::testing
