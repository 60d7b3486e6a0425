// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The pictures this project draws for the game, checked as the game sees
// them: through the strict loader and the player.

#include "test_pictures.h"

#include "picture/wmf_functions.h"
#include "platform/qt/desktop/qt_resource_paths.h"
#include "platform/qt/picture/bitmap_picture.h"
#include "platform/qt/picture/picture_render.h"
#include "tests/support/case_names.h"

#include <QFile>
#include <QImageReader>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace nubario::testing {

namespace fn = picture::wmf::fn;
namespace {

using platform::PictureFormat;

// A failed load is recorded with EXPECT, so the test carries on and gets a null pointer; callers
// check the result before they render it.
std::shared_ptr<const platform::QtPicture> loadRuntime(const char *name)
{
    const platform::PictureLoad load = platform::loadPictureFile(runtimeDir() + "/" + name);
    EXPECT_TRUE(load) << name << ": " << errorOf(load);
    return load ? load.value() : nullptr;
}

// Full opacity is required, so an antialiased edge pixel does not match even when its colour does.
// Each channel may be off by 8: for pure red, (247, 0, 0) fails and (248, 8, 8) passes.
bool near(QColor actual, QColor expected)
{
    return actual.alpha() == 255 && std::abs(actual.red() - expected.red()) <= 8 &&
           std::abs(actual.green() - expected.green()) <= 8 &&
           std::abs(actual.blue() - expected.blue()) <= 8;
}

// An antialiased one-pixel line may fall across two pixels: look for the
// darkest pixel around `at`, weighing darkness by coverage.
bool outlineNear(const QImage &image, QPoint at)
{
    // The score is darkness times opacity on a scale of 0 to 255. Opaque black gives 255, black at
    // alpha 128 gives 128, and a fully clear pixel gives 0. Pure red and yellow also give 0, since
    // their brightest channel is 255, so a fill is not taken for an outline.
    int best = 0;
    // The search covers 5 by 5 pixels, so a sampled point needs two pixels of room to the image's
    // border. The rim points of the table keep it: x = 196 reaches 198 in an image 200 wide.
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const QColor c = pixelAt(image, at.x() + dx, at.y() + dy);
            const int brightest = std::max({c.red(), c.green(), c.blue()});
            best = std::max(best, c.alpha() * (255 - brightest) / 255);
        }
    }
    // A black line split evenly over two pixels leaves about 127 in each, which still passes.
    return best >= 100;
}

// Samples on the balloon rendered at 200 x 200; the disc's radius is 96.
struct BalloonPoint {
    const char *name;
    QPoint at;
    // Red and Yellow are compared within a tolerance, Clear means an alpha of exactly 0, and
    // Outline is searched for around the point rather than read at it.
    enum { Red, Yellow, Clear, Outline } expect;
    friend void PrintTo(const BalloonPoint &row, std::ostream *os) { *os << row.name; }
};

// The points are measured from the centre (100, 100). The side rims lie at 100 - 96 = 4 and 100 +
// 96 = 196, and (70, 191) is about 95.8 away, also on the rim. (100, 1) is 99 away, three pixels
// beyond it. The gap's edges are sampled 6 pixels above and below the centre.
const BalloonPoint kBalloonPoints[] = {
    {"LeftSide", {30, 100}, BalloonPoint::Red},
    {"BroadRedEndAtTheBottom", {100, 150}, BalloonPoint::Red},
    {"RedTailOverTheTopLeft", {35, 40}, BalloonPoint::Red},
    {"RightSide", {170, 100}, BalloonPoint::Yellow},
    {"BroadYellowEndAtTheTop", {100, 50}, BalloonPoint::Yellow},
    {"YellowTailUnderTheBottomRight", {165, 160}, BalloonPoint::Yellow},
    {"GapAtTheCentre", {100, 100}, BalloonPoint::Clear},
    {"GapOnTheUpperBow", {52, 52}, BalloonPoint::Clear},
    {"GapOnTheLowerBow", {148, 148}, BalloonPoint::Clear},
    {"TopLeftCorner", {3, 3}, BalloonPoint::Clear},
    {"BottomRightCorner", {196, 196}, BalloonPoint::Clear},
    {"JustOutsideTheRim", {100, 1}, BalloonPoint::Clear},
    {"LeftRim", {4, 100}, BalloonPoint::Outline},
    {"RightRim", {196, 100}, BalloonPoint::Outline},
    {"BottomLeftRim", {70, 191}, BalloonPoint::Outline},
    {"RedEdgeOfTheGap", {100, 106}, BalloonPoint::Outline},
    {"YellowEdgeOfTheGap", {100, 94}, BalloonPoint::Outline},
};

class BalloonTest : public ::testing::TestWithParam<BalloonPoint> {};

TEST_P(BalloonTest, DrawsTheYinYangHalves)
{
    // Rendered once and shared by the cases that run in this process. If the load fails the image
    // stays null, and the assertion below then stops each of those cases before it samples a
    // pixel.
    static const QImage image = [] {
        const auto picture = loadRuntime("Yinyang.wmf");
        return picture ? renderOnto(*picture, 200, 200) : QImage();
    }();
    ASSERT_FALSE(image.isNull());
    const QColor c = pixelAt(image, GetParam().at.x(), GetParam().at.y());
    switch (GetParam().expect) {
    case BalloonPoint::Red:
        EXPECT_TRUE(near(c, QColor(255, 0, 0))) << c.name(QColor::HexArgb).toStdString();
        break;
    case BalloonPoint::Yellow:
        EXPECT_TRUE(near(c, QColor(255, 255, 0))) << c.name(QColor::HexArgb).toStdString();
        break;
    case BalloonPoint::Clear:
        EXPECT_EQ(c.alpha(), 0) << c.name(QColor::HexArgb).toStdString();
        break;
    case BalloonPoint::Outline:
        EXPECT_TRUE(outlineNear(image, GetParam().at));
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Points, BalloonTest, ::testing::ValuesIn(kBalloonPoints), ByName{});

TEST(GamePictures, BalloonFillsAreExactlyPureRedAndYellow)
{
    const auto picture = loadRuntime("Yinyang.wmf");
    ASSERT_TRUE(picture);
    const QImage image = renderOnto(*picture, 200, 200);
    // These are the LeftSide and RightSide points of the table, compared as 0xAARRGGBB without the
    // tolerance of 8 that near() allows.
    EXPECT_EQ(image.pixel(30, 100), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(170, 100), 0xFFFFFF00u);
}

// Stretched into a balloon's rectangle the disc becomes an ellipse as wide
// as the balloon.
TEST(GamePictures, BalloonStretchesIntoTheBalloonRectangle)
{
    const auto picture = loadRuntime("Yinyang.wmf");
    ASSERT_TRUE(picture);
    // At 49 by 33, x = 8 corresponds to 8 * 200 / 49, about 33 in the 200-pixel rendering, and x =
    // 41 to about 167. Both fall well inside the halves, close to the side points of the table.
    const QImage image = renderOnto(*picture, 49, 33);
    EXPECT_TRUE(near(pixelAt(image, 8, 16), Qt::red));
    EXPECT_TRUE(near(pixelAt(image, 41, 16), Qt::yellow));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(48, 32)), 0);
    EXPECT_GT(qAlpha(image.pixel(1, 16)), 0); // the rim reaches the sides
    EXPECT_GT(qAlpha(image.pixel(47, 16)), 0);
}

// Reads four bytes, lowest first: 01 02 00 00 gives 513. The casts through uint8_t keep a byte
// above 0x7F from being sign-extended, and the upper two are widened before the shift so that it
// cannot overflow an int. The caller must ensure that at + 3 is inside the array.
std::uint32_t word32(const QByteArray &bytes, qsizetype at)
{
    return std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8 |
           std::uint32_t(std::uint8_t(bytes[at + 2])) << 16 |
           std::uint32_t(std::uint8_t(bytes[at + 3])) << 24;
}

std::uint16_t word16(const QByteArray &bytes, qsizetype at)
{
    return std::uint16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8);
}

// Other readers trust the header's advisory fields: they must be right.
TEST(GamePictures, BalloonHeaderFieldsMatchItsRecords)
{
    const QByteArray bytes = readFile(runtimeDir() + "/Yinyang.wmf");
    // The placeable header takes 22 bytes and the standard header 18, so records begin at byte 40.
    // This check also keeps the fixed-offset header reads below in range.
    ASSERT_GT(bytes.size(), 40);
    // Sizes in the format are counted in 16-bit words, so a whole file has an even length.
    ASSERT_EQ(bytes.size() % 2, 0);
    EXPECT_EQ(word32(bytes, 0), picture::wmf::kPlaceableKey);
    // The checksum is the exclusive or of the ten words in bytes 0 to 19; it is stored right after
    // them, at byte 20.
    std::uint16_t checksum = 0;
    for (qsizetype i = 0; i < 10; ++i) {
        checksum ^= word16(bytes, 2 * i);
    }
    EXPECT_EQ(word16(bytes, 20), checksum);
    EXPECT_EQ(word16(bytes, 24), 9); // standard header words
    // The size field counts words and leaves out the 22-byte placeable header: a file of 1022
    // bytes would store 500.
    EXPECT_EQ(word32(bytes, 28), std::uint32_t(bytes.size() - 22) / 2);

    std::uint32_t largest = 0;
    qsizetype at = 40;
    // A starting value that is not the end record, so a file with no record to read fails the
    // check after the loop.
    std::uint16_t function = 0xFFFF;
    int creations = 0;
    // A record starts with a 4-byte size and a 2-byte function number; both must fit before they
    // are read.
    while (at + 6 <= bytes.size()) {
        const std::uint32_t words = word32(bytes, at);
        function = word16(bytes, at + 4);
        // The size includes its own two words and the function word, so 3 is the smallest
        // possible. A size of 0 would leave the position unchanged and the loop would not end.
        ASSERT_GE(words, 3u);
        largest = std::max(largest, words);
        creations += function == fn::CreatePenIndirect || function == fn::CreateBrushIndirect;
        at += 2 * qsizetype(words);
        if (function == fn::Eof) {
            break;
        }
    }
    EXPECT_EQ(function, fn::Eof) << "the last record is the end record";
    // A last record whose size runs past the end of the file fails here too, because the position
    // then exceeds the file size.
    EXPECT_EQ(at, bytes.size()) << "nothing after the end record";
    EXPECT_EQ(word32(bytes, 34), largest);
    EXPECT_EQ(word16(bytes, 32), creations) << "one slot per object, none freed before the end";
}

TEST(GamePictures, EmbeddedBalloonIsTheSameFileAsTheRuntimeOne)
{
    const QByteArray embedded = readFile(platform::kBalloonResource);
    // Without this check, two empty results would compare equal and the test would pass.
    EXPECT_FALSE(embedded.isEmpty());
    EXPECT_EQ(embedded, readFile(runtimeDir() + "/Yinyang.wmf"));
}

struct BitmapFile {
    const char *name;
    QSize size;
    int depth;
    friend void PrintTo(const BitmapFile &row, std::ostream *os) { *os << row.name; }
};

class GameBitmapTest : public ::testing::TestWithParam<BitmapFile> {};

TEST_P(GameBitmapTest, IsAnOrdinaryUncompressedBitmapOnWhite)
{
    const QString path = runtimeDir() + "/" + GetParam().name;
    const QByteArray bytes = readFile(path);
    // 54 bytes are the 14-byte file header and the 40-byte info header, which hold the fields read
    // below.
    ASSERT_GE(bytes.size(), 54);
    EXPECT_EQ(bytes[28], char(GetParam().depth));     // bits per pixel
    EXPECT_EQ(bytes.mid(30, 4), QByteArray(4, '\0')); // no compression
    const auto picture = loadRuntime(GetParam().name);
    // A failed load gives a null pointer here, and the cast keeps it null, so the assertion stops
    // the test before the image is used.
    const auto *bitmap = dynamic_cast<const platform::BitmapPicture *>(picture.get());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->image().size(), GetParam().size);
    EXPECT_EQ(bitmap->image().pixel(0, GetParam().size.height() / 2), 0xFFFFFFFFu);
}

INSTANTIATE_TEST_SUITE_P(Files, GameBitmapTest,
                         ::testing::Values(BitmapFile{"dibujo.bmp", {41, 33}, 8},
                                           BitmapFile{"globobonus.bmp", {49, 33}, 24}),
                         [](const auto &info) {
                             // The name comes from the depth alone, so a second 8-bit file, or
                             // another of a different depth, would repeat a name, which GoogleTest
                             // rejects.
                             return std::string(info.param.depth == 8 ? "Burst" : "Bonus");
                         });

struct PointerPixel {
    QPoint at;
    enum { Black, White, Clear } ink;
    friend void PrintTo(const PointerPixel &row, std::ostream *os);
};

std::string nameOf(const PointerPixel &row)
{
    // The underscore keeps (1, 12) and (11, 2) apart. Coordinates must not be negative, as a minus
    // sign is not allowed in a test name.
    return "At" + std::to_string(row.at.x()) + "_" + std::to_string(row.at.y());
}

void PrintTo(const PointerPixel &row, std::ostream *os)
{
    *os << nameOf(row);
}

class PointerTest : public ::testing::TestWithParam<PointerPixel> {};

// Rings about the hot spot (15, 15): black ~23 across and 2 thick, white
// ~13 across, and an inner black ring ~5 across edged with white.
TEST_P(PointerTest, BitmapAndMaskGiveTheBullsEye)
{
    static const QImage bitmap(platform::kPointerResource);
    static const QImage mask(platform::kPointerMaskResource);
    // An image that failed to load has size 0 by 0, so this also stops the test before pixels are
    // read.
    ASSERT_EQ(bitmap.size(), QSize(32, 32));
    ASSERT_EQ(mask.size(), QSize(32, 32));
    const QPoint p = GetParam().at;
    const bool bitmapBlack = qGray(bitmap.pixel(p)) < 128;
    // A dark mask pixel means that the pointer is drawn there; a light one lets the screen show
    // through.
    const bool shown = qGray(mask.pixel(p)) < 128;
    switch (GetParam().ink) {
    case PointerPixel::Black:
        EXPECT_TRUE(bitmapBlack && shown);
        break;
    case PointerPixel::White:
        EXPECT_TRUE(!bitmapBlack && shown);
        break;
    case PointerPixel::Clear:
        // The bitmap must be light where the mask hides it, so a black bitmap pixel under a light
        // mask matches none of the three inks.
        EXPECT_TRUE(!bitmapBlack && !shown);
        break;
    }
}

// Distances from the hot spot give the widths: black at 10 and 11 makes a ring 2 thick and 11 + 1
// + 11 = 23 across, white at 6 makes 13, and black at 2 makes 5. The point at distance 12 is
// already outside.
INSTANTIATE_TEST_SUITE_P(
    Rings, PointerTest,
    ::testing::Values(PointerPixel{{15, 15}, PointerPixel::Clear},  // hot spot
                      PointerPixel{{15, 14}, PointerPixel::White},  // inner edge
                      PointerPixel{{15, 13}, PointerPixel::Black},  // inner ring
                      PointerPixel{{17, 15}, PointerPixel::Black},  // inner ring
                      PointerPixel{{15, 12}, PointerPixel::White},  // outer edge
                      PointerPixel{{15, 11}, PointerPixel::Clear},  // between rings
                      PointerPixel{{15, 9}, PointerPixel::White},   // middle ring
                      PointerPixel{{21, 15}, PointerPixel::White},  // middle ring
                      PointerPixel{{15, 7}, PointerPixel::Clear},   // between rings
                      PointerPixel{{15, 5}, PointerPixel::Black},   // outer ring
                      PointerPixel{{15, 4}, PointerPixel::Black},   // outer ring
                      PointerPixel{{26, 15}, PointerPixel::Black},  // outer ring
                      PointerPixel{{15, 3}, PointerPixel::Clear},   // outside
                      PointerPixel{{0, 0}, PointerPixel::Clear},    // corner
                      PointerPixel{{31, 31}, PointerPixel::Clear}), // corner
    [](const auto &info) { return nameOf(info.param); });

TEST(GamePictures, IconIs32By32With256Colours)
{
    QImageReader reader(platform::kIconResource);
    const QImage icon = reader.read();
    ASSERT_FALSE(icon.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(icon.format(), QImage::Format_Indexed8);
    // This counts the entries of the colour table, not the colours that the pixels use.
    EXPECT_EQ(icon.colorCount(), 256);
    // It passes the strict loader as well.
    EXPECT_EQ(decodeError(readFile(platform::kIconResource), PictureFormat::Bitmap), QString());
}

} // namespace
} // namespace nubario::testing
