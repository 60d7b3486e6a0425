// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// What loading keeps: the decoded picture while the file's bytes stay the
// same, a rendering per size and pixel ratio; and what it never keeps: the
// file itself, read again at every load.

#include "bitmap_samples.h"
#include "bmp_builder.h"
#include "test_pictures.h"

#include "platform/qt/picture/bitmap_picture.h"
#include "platform/qt/picture/picture_cache.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nubario::testing {
namespace {

QByteArray toQt(const Bytes &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

class PictureCacheTest : public ::testing::Test {
protected:
    // One fixed name, so each write replaces the file that the cache has already loaded.
    QString path() const { return dir_.filePath(QStringLiteral("dibujo.bmp")); }

    // The file is closed, and so flushed, when this returns; a load that follows sees all the
    // bytes. A failed ASSERT leaves only this helper, not the test that called it.
    void write(const QByteArray &bytes) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Needs a load that succeeded, so tests assert that first. A picture of another type gives 0,
    // which matches no opaque colour.
    QRgb topLeft(const platform::PictureLoad &load) const
    {
        const auto *bitmap = dynamic_cast<const platform::BitmapPicture *>(load.value().get());
        return bitmap ? bitmap->image().pixel(0, 0) : 0;
    }

    // Each test gets its own directory and an empty cache; the directory is deleted with the
    // fixture.
    QTemporaryDir dir_;
    platform::PictureCache cache_;
};

TEST_F(PictureCacheTest, UnchangedFileGivesTheSamePictureWithoutDecodingAgain)
{
    write(toQt(direct(24).bytes()));
    const platform::PictureLoad first = cache_.load(path());
    const platform::PictureLoad second = cache_.load(path());
    ASSERT_TRUE(first && second) << errorOf(first) << errorOf(second);
    // Compares addresses, not pixels. As the first load still holds its picture, a second decoding
    // could not land at the same address and pass by chance.
    EXPECT_EQ(first.value(), second.value());
}

TEST_F(PictureCacheTest, ReplacedFileShowsFromItsNextLoad)
{
    write(toQt(direct(24).bytes()));
    const platform::PictureLoad red = cache_.load(path());
    BmpBuilder blue = direct(24);
    // Both files have equal length, so a cache that compared only sizes would wrongly return the
    // red picture.
    blue.pixels = packRows(24, {{kBlueRgb, kBlueRgb, kBlueRgb}, {kBlueRgb, kBlueRgb, kBlueRgb}});
    write(toQt(blue.bytes())); // the same size, other bytes
    const platform::PictureLoad replaced = cache_.load(path());
    ASSERT_TRUE(red && replaced);
    EXPECT_NE(red.value(), replaced.value());
    // The earlier load keeps its own pixels after the file is replaced.
    EXPECT_EQ(topLeft(red), 0xFFFF0000u);
    EXPECT_EQ(topLeft(replaced), 0xFF0000FFu);
}

TEST_F(PictureCacheTest, RemovedOrBrokenFileFailsAfterAGoodLoad)
{
    write(toQt(direct(24).bytes()));
    ASSERT_TRUE(cache_.load(path()));
    // Two bytes are all there is, so the error points at byte 2, the end of the data. The good
    // picture loaded before must not hide it.
    write(QByteArray("BM"));
    EXPECT_EQ(errorOf(cache_.load(path())),
              "mapa de bits demasiado corto para la cabecera en el byte 2");
    ASSERT_TRUE(QFile::remove(path()));
    EXPECT_EQ(errorOf(cache_.load(path())), "el archivo no existe");
}

// A bitmap padded to exactly the bound: read whole and decoded.
TEST_F(PictureCacheTest, FileOfExactlyTheBoundIsRead)
{
    QByteArray bytes = toQt(direct(24).bytes());
    // 16 << 20 is 16777216 bytes; the zeros go after the pixels, so the picture itself is
    // unchanged.
    bytes.resize(qsizetype{16} << 20, '\0');
    write(bytes);
    const platform::PictureLoad load = cache_.load(path());
    ASSERT_TRUE(load) << errorOf(load);
    EXPECT_EQ(topLeft(load), 0xFFFF0000u);
}

// A file that grew after it was measured is read to its end: the kernel's
// own files measure 0 bytes and hold more.
TEST(PictureFileRead, FileLongerThanItsMeasuredSizeIsReadWhole)
{
    // Needs Linux's /proc. The command line of the running process stays the same between the two
    // reads, so they can be compared.
    const QString grown = QStringLiteral("/proc/self/cmdline");
    ASSERT_EQ(QFileInfo(grown).size(), 0);
    QFile file(grown);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    ASSERT_FALSE(whole.isEmpty());
    const platform::Result<QByteArray> read = platform::readPictureFile(grown);
    ASSERT_TRUE(read) << read.error().reason;
    EXPECT_EQ(read.value(), whole);
}

TEST_F(PictureCacheTest, FileOneBytePastTheBoundIsRefusedUnread)
{
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The shift binds before the |, and the lowest bit is clear, so this is 16777216 + 1. The file
    // holds only zeros: had it been decoded, the error would be about its contents and not its
    // size.
    ASSERT_TRUE(file.resize(qint64{16} << 20 | 1));
    file.close();
    EXPECT_EQ(errorOf(cache_.load(path())), "archivo demasiado grande");
}

// Counts how often it is played.
class CountingPicture : public platform::QtPicture {
public:
    void paint(QPainter &painter, const QRectF &target) const override
    {
        ++plays;
        painter.fillRect(target, Qt::red);
    }
    // Mutable because paint is const, yet has to count.
    mutable int plays = 0;
};

TEST(PictureRendering, IsPlayedOncePerSizeAndRatio)
{
    const CountingPicture picture;
    const QPixmap first = picture.rendering(QSize(49, 33), 1.0);
    const QPixmap again = picture.rendering(QSize(49, 33), 1.0);
    EXPECT_EQ(picture.plays, 1);
    // Equal cache keys mean both pixmaps share the same contents, not merely look alike.
    EXPECT_EQ(first.cacheKey(), again.cacheKey());
    EXPECT_EQ(picture.rendering(QSize(41, 33), 1.0).size(), QSize(41, 33));
    // The size counts device pixels: 49 by 33 at ratio 2 is 98 by 66. It is the third play, after
    // 49 by 33 and 41 by 33 at ratio 1; the repeat below adds none.
    EXPECT_EQ(picture.rendering(QSize(49, 33), 2.0).size(), QSize(98, 66));
    EXPECT_EQ(picture.plays, 3);
    picture.rendering(QSize(41, 33), 1.0);
    EXPECT_EQ(picture.plays, 3);
}

// Twenty widths cost twenty plays. Asking for width 20 again adds none and width 1 adds one,
// giving 21. The exact number of sizes kept is left open, as long as it is below twenty.
TEST(PictureRendering, KeepsOnlyAFewSizes)
{
    const CountingPicture picture;
    for (int width = 1; width <= 20; ++width) {
        picture.rendering(QSize(width, 10), 1.0);
    }
    EXPECT_EQ(picture.plays, 20);
    picture.rendering(QSize(20, 10), 1.0); // among the latest
    picture.rendering(QSize(1, 10), 1.0);  // long dropped
    EXPECT_EQ(picture.plays, 21);
}

} // namespace
} // namespace nubario::testing
