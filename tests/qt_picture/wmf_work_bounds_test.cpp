// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Crafted worst cases the reader accepts: each is drawn right at balloon
// size, without a word from Qt (what each costs: bench/wmf_bench).

#include "test_pictures.h"
#include "tests/support/case_names.h"
#include "wmf_worst_cases.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <span>
#include <string>
#include <vector>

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

class WorstCaseTest : public ::testing::TestWithParam<WmfWorstCase> {};

// The rows the reader accepts; it refuses the others with their reasons
// before anything is drawn (tests/picture/wmf_work_bounds_test.cpp).
std::vector<WmfWorstCase> accepted(std::span<const WmfWorstCase> table)
{
    std::vector<WmfWorstCase> rows;
    std::copy_if(table.begin(), table.end(), std::back_inserter(rows),
                 [](const WmfWorstCase &row) { return row.refusal == nullptr; });
    return rows;
}

TEST_P(WorstCaseTest, IsDrawnQuietly)
{
    QtMessages::text().clear();
    QtMessages messages;
    const auto picture = decodeOrFail(GetParam().build(), PictureFormat::Metafile);
    ASSERT_NE(picture, nullptr);
    const QImage image = renderOnto(*picture, 49, 33);
    EXPECT_EQ(QtMessages::text(), "");
    EXPECT_FALSE(image.isNull());
}

INSTANTIATE_TEST_SUITE_P(Table, WorstCaseTest, ::testing::ValuesIn(accepted(worstCases())),
                         ByName{});
INSTANTIATE_TEST_SUITE_P(Text, WorstCaseTest, ::testing::ValuesIn(accepted(textWorstCases())),
                         ByName{});

WmfWorstCase named(const char *name)
{
    for (const WmfWorstCase &worst : worstCases()) {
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
