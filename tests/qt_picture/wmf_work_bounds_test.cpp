// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Crafted worst cases: each is drawn right at balloon size, without a word
// from Qt, or refused with its reason (what each costs: bench/wmf_bench).

#include "test_pictures.h"
#include "tests/support/case_names.h"
#include "wmf_worst_cases.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <string>

namespace nubario::testing {
namespace {

using platform::PictureFormat;

// Collects what Qt prints while it is in scope.
class QtMessages {
public:
    QtMessages() { previous_ = qInstallMessageHandler(&QtMessages::collect); }
    ~QtMessages() { qInstallMessageHandler(previous_); }
    QtMessages(const QtMessages &) = delete;
    QtMessages &operator=(const QtMessages &) = delete;

    static std::string &text()
    {
        thread_local std::string collected;
        return collected;
    }

private:
    static void collect(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        text() += message.toStdString() + "\n";
    }

    QtMessageHandler previous_ = nullptr;
};

class WorstCaseTest : public ::testing::TestWithParam<WorstCase> {};

TEST_P(WorstCaseTest, IsDrawnQuietlyOrRefusedWithItsReason)
{
    const QByteArray bytes = GetParam().build();
    if (GetParam().refusal) {
        EXPECT_EQ(decodeError(bytes, PictureFormat::Metafile).toStdString(),
                  std::string("dibujo demasiado costoso en el byte ") + GetParam().refusal);
        return;
    }
    QtMessages::text().clear();
    QtMessages messages;
    const auto picture = decodeOrFail(bytes, PictureFormat::Metafile);
    ASSERT_NE(picture, nullptr);
    const QImage image = renderOnto(*picture, 49, 33);
    EXPECT_EQ(QtMessages::text(), "");
    EXPECT_FALSE(image.isNull());
}

INSTANTIATE_TEST_SUITE_P(Table, WorstCaseTest, ::testing::ValuesIn(worstCases()), ByName{});
INSTANTIATE_TEST_SUITE_P(Text, WorstCaseTest, ::testing::ValuesIn(textWorstCases()), ByName{});

WorstCase named(const char *name)
{
    for (const WorstCase &worst : worstCases()) {
        if (std::string(worst.name) == name) {
            return worst;
        }
    }
    ADD_FAILURE() << "no worst case " << name;
    return worstCases()[0];
}

// Cut to the target, a shape around it still fills all of it.
TEST(WorkBounds, AHugeEllipseAroundTheBalloonStillFillsAllOfIt)
{
    const auto picture = decodeOrFail(named("HugeEllipses100").build(), PictureFormat::Metafile);
    ASSERT_NE(picture, nullptr);
    const QImage image = renderOnto(*picture, 49, 33);
    for (const auto &[x, y] : {std::pair{0, 0}, {48, 0}, {24, 16}, {0, 32}, {48, 32}}) {
        EXPECT_EQ(pixelAt(image, x, y), QColor(255, 0, 0)) << x << "," << y;
    }
}

TEST(WorkBounds, TheWidestPenCoversWhatItsWidthReaches)
{
    const auto picture = decodeOrFail(named("WidestPens70").build(), PictureFormat::Metafile);
    ASSERT_NE(picture, nullptr);
    const QImage image = renderOnto(*picture, 49, 33);
    for (const auto &[x, y] : {std::pair{0, 0}, {48, 32}, {24, 16}}) {
        EXPECT_EQ(pixelAt(image, x, y), QColor(0, 0, 255)) << x << "," << y;
    }
}

} // namespace
} // namespace nubario::testing
