// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The window flow on the stand-in, with window kinds of the test's own:
// opening, closing, the closed-window rule and the end of the program,
// whatever windows the game puts above it.

#include "flow/form.h"
#include "flow/hit_nesting.h"
#include "flow/window_flow.h"
#include "tests/fake/fake_platform.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace nubario::testing {
namespace {

using flow::FormId;

// Drives a WindowFlow against the fake platform and checks when it creates, loads, shows and
// closes windows, and when it asks the loop to quit. The flow's factory hands out ProbeForms that
// write into a log shared with the fixture. Actions normally go in through atTopLevel, as if
// called from the main loop, while deliverTick and deliverCloseRequest stand for platform events.
// A timer handler has to be put into onTick before its window is shown, because the form takes its
// own copy on creation. Results are read back from the log, the fake windows and the loop's quit
// and exit state.
constexpr std::array<std::string_view, 3> kCaptions{"Form1", "Form2", "Form3"};

// The id's numeric value indexes kCaptions, so the ids passed in have to run from 0 to 2 in the
// order of the captions. The same text is the window's caption, which is how window() finds it
// again.
std::string nameOf(FormId id)
{
    return std::string(kCaptions[static_cast<std::size_t>(id)]);
}

// Counts at the moment of the call, so a log entry made during load tells whether the window being
// loaded is already among the shown ones.
std::string shownCount(const FakeWindowSystem &windows)
{
    return std::to_string(windows.open().size()) + " shown";
}

// A window that writes what happens to it into the test's log, and whose
// timer handler does what the test gives it.
class ProbeForm final : public flow::Form {
public:
    // The window system and the log are borrowed by reference and must outlive the form; the
    // handler is owned. An empty handler is allowed and leaves a form that only logs.
    ProbeForm(flow::WindowFlow &flow, FormId id, const FakeWindowSystem &windows,
              std::vector<std::string> &log, std::function<void()> onTick)
        : Form(flow, id), windows_(windows), log_(log), onTick_(std::move(onTick))
    {
    }

    // The form is put under shared ownership first and gets its window second. The 100 ms timer
    // matters to the tests that run the loop on to 5 s: a window still ticking would gain dozens
    // of ticks there and be noticed.
    static std::shared_ptr<ProbeForm> create(flow::WindowFlow &flow, FormId id,
                                             const FakeWindowSystem &windows,
                                             std::vector<std::string> &log,
                                             std::function<void()> onTick)
    {
        auto form = std::make_shared<ProbeForm>(flow, id, windows, log, std::move(onTick));
        form->createWindow({.caption = kCaptions[static_cast<std::size_t>(id)],
                            .clientSize = {3000, 3000},
                            .timerPeriodMs = 100,
                            .controls = {}});
        return form;
    }

private:
    // The flow calls this before the window is shown, so the count leaves this window out: the
    // first window loads "with 0 shown".
    void load() override
    {
        log_.push_back("load " + nameOf(id()) + " with " + shownCount(windows_));
    }
    // Logs before it runs the handler, because the handler may unload this very form or end the
    // program and not come back. The running function is a member of the form, so the form has to
    // stay alive until the call returns.
    void onTimer() override
    {
        log_.push_back("tick " + nameOf(id()));
        if (onTick_) {
            onTick_();
        }
    }

    const FakeWindowSystem &windows_;
    std::vector<std::string> &log_;
    std::function<void()> onTick_;
};

// Member order matters: fake, log and onTick are declared before flow, so they exist when the
// factory first uses them and are destroyed only after the flow has let go of its forms.
class WindowFlowCoreTest : public ::testing::Test {
protected:
    FakePlatform fake;
    std::vector<std::string> log;
    // What each window's timer handler does, by window; read when the window
    // is created.
    std::array<std::function<void()>, 3> onTick;
    // The "create" entry is written before the form exists, so it precedes the form's own "load"
    // entry. The handler is copied out of onTick here; assigning to onTick later changes only
    // windows created afterwards.
    flow::WindowFlow flow{fake.services, [this](flow::WindowFlow &f, FormId id) {
                              log.push_back("create " + nameOf(id) + " with " +
                                            shownCount(fake.windows));
                              return ProbeForm::create(f, id, fake.windows, log,
                                                       onTick[static_cast<std::size_t>(id)]);
                          }};

    // Runs the action with no handler of the flow around it. That is why a bare unloadForm from
    // here leaves the loop without a quit request even when it closes the last window.
    void atTopLevel(const std::function<void()> &action) { fake.loop.atTopLevel(action); }
    void show(FormId id)
    {
        atTopLevel([&] { flow.showForm(id); });
    }
    // Each window is shown in a top-level call of its own, in list order; an empty list does
    // nothing.
    void showAll(const std::vector<FormId> &ids)
    {
        for (const FormId id : ids) {
            show(id);
        }
    }
    // Looks among the open windows by caption. A test that inspects a window after its close has
    // to keep the pointer it got before.
    std::shared_ptr<FakeWindowState> window(FormId id) const
    {
        return fake.windows.openWindow(nameOf(id));
    }
};

// Both entries say "0 shown", which fixes the order: create, load, then show. A window shown
// before its load would log "load Form2 with 1 shown".
TEST_F(WindowFlowCoreTest, ShowFormCreatesTheWindowAndLoadsItBeforeItIsShown)
{
    show(FormId::Form2);
    EXPECT_EQ(log,
              (std::vector<std::string>{"create Form2 with 0 shown", "load Form2 with 0 shown"}));
    ASSERT_NE(window(FormId::Form2), nullptr) << "shown after the load";
    EXPECT_TRUE(flow.isOpen(FormId::Form2));
    EXPECT_FALSE(flow.isOpen(FormId::Form1));
    EXPECT_EQ(flow.instance(FormId::Form2)->id(), FormId::Form2);
}

TEST_F(WindowFlowCoreTest, ShowingAnOpenWindowNeitherCreatesNorLoadsItAgain)
{
    show(FormId::Form1);
    const auto first = flow.instance(FormId::Form1);
    show(FormId::Form1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"create Form1 with 0 shown", "load Form1 with 0 shown"}));
    EXPECT_EQ(flow.instance(FormId::Form1), first);
    // all() also holds closed windows, so a count of 1 rules out a second window that was created
    // and quickly closed again.
    EXPECT_EQ(fake.windows.all().size(), 1u);
}

// The windows shown before one that is not open is unloaded.
struct NotOpenCase {
    const char *name;
    std::vector<FormId> shown;
    // Makes a failure print the case's name instead of the bytes of the struct.
    friend void PrintTo(const NotOpenCase &row, std::ostream *os) { *os << row.name; }
};

class UnloadNotOpenTest : public WindowFlowCoreTest,
                          public ::testing::WithParamInterface<NotOpenCase> {};

// Form2 is in neither case's list, so the unload has no window to act on. With the empty list no
// window is open at all, and even then the call must not be taken for the closing of the last
// window.
TEST_P(UnloadNotOpenTest, UnloadingAWindowThatIsNotOpenDoesNothing)
{
    showAll(GetParam().shown);
    atTopLevel([&] { flow.unloadForm(FormId::Form2); });
    EXPECT_EQ(fake.windows.all().size(), GetParam().shown.size()) << "no window created";
    for (const FormId id : GetParam().shown) {
        EXPECT_TRUE(window(id)->isOpen()) << nameOf(id);
    }
    EXPECT_FALSE(flow.isOpen(FormId::Form2));
    EXPECT_FALSE(fake.loop.quitRequested());
}

INSTANTIATE_TEST_SUITE_P(Windows, UnloadNotOpenTest,
                         ::testing::Values(NotOpenCase{"NoWindowOpen", {}},
                                           NotOpenCase{"AnotherWindowOpen", {FormId::Form1}}),
                         ByName{});

TEST_F(WindowFlowCoreTest, UnloadClosesTheWindowAndAFreshShowMakesANewInstance)
{
    show(FormId::Form1);
    // Holding the old instance keeps its address in use, so the later comparison with the new
    // instance can't come out equal through reused memory.
    const auto old = flow.instance(FormId::Form1);
    const auto oldWindow = window(FormId::Form1);
    atTopLevel([&] { flow.unloadForm(FormId::Form1); });
    EXPECT_TRUE(old->closed());
    EXPECT_TRUE(oldWindow->closed);
    EXPECT_EQ(flow.instance(FormId::Form1), nullptr);
    EXPECT_FALSE(fake.loop.quitRequested()) << "unload alone never ends the program";

    show(FormId::Form1);
    EXPECT_NE(flow.instance(FormId::Form1), old);
    EXPECT_EQ(log.back(), "load Form1 with 0 shown");
    EXPECT_EQ(fake.windows.open().size(), 1u);
}

// What one timer handler of Form1 does with the windows, and whether the
// program ends once it has returned to the main loop.
struct HandlerCase {
    const char *name;
    std::vector<std::pair<bool, FormId>> steps; // true: show, false: unload
    bool ends;
    friend void PrintTo(const HandlerCase &row, std::ostream *os) { *os << row.name; }
};

class HandlerEndTest : public WindowFlowCoreTest,
                       public ::testing::WithParamInterface<HandlerCase> {};

// The quit request is read twice: at the end of the handler, where it must still be false, and
// after the tick has returned. With "UnloadItself" no window is left after the step, yet the
// request appears only on the second reading.
TEST_P(HandlerEndTest, TheProgramEndsOnlyIfNoWindowIsOpenWhenTheOutermostHandlerReturns)
{
    bool quitInside = false;
    onTick[0] = [&] {
        for (const auto &[showIt, id] : GetParam().steps) {
            if (showIt) {
                flow.showForm(id);
            } else {
                flow.unloadForm(id);
            }
        }
        quitInside = fake.loop.quitRequested();
    };
    show(FormId::Form1);
    // The pointer from window() lives to the end of the full expression, so the window's state
    // outlasts the tick even when the handler closes it.
    atTopLevel([&] { fake.loop.deliverTick(*window(FormId::Form1)); });
    EXPECT_FALSE(quitInside) << "decided inside the handler";
    EXPECT_EQ(fake.loop.quitRequested(), GetParam().ends);
    EXPECT_FALSE(fake.loop.ended()) << "quitting is not ending the process";
}

// Two of the cases pass through a moment with no window open, by unloading Form1 before showing a
// window again. They must not end the program, since what counts is the state when the handler
// returns.
INSTANTIATE_TEST_SUITE_P(
    Steps, HandlerEndTest,
    ::testing::Values(
        HandlerCase{"UnloadItself", {{false, FormId::Form1}}, true},
        HandlerCase{
            "UnloadThenShowAnother", {{false, FormId::Form1}, {true, FormId::Form2}}, false},
        HandlerCase{
            "ShowAnotherThenUnload", {{true, FormId::Form2}, {false, FormId::Form1}}, false},
        HandlerCase{
            "UnloadThenShowItselfAfresh", {{false, FormId::Form1}, {true, FormId::Form1}}, false},
        HandlerCase{"UnloadAWindowNotOpen", {{false, FormId::Form3}}, false}),
    ByName{});

TEST_F(WindowFlowCoreTest, AnInstanceClosedUnderItsRunningHandlerLivesUntilTheHandlerReturns)
{
    // A weak pointer observes the form without keeping it alive; a shared one would make the last
    // check fail.
    std::weak_ptr<flow::Form> self;
    bool aliveAfterUnload = false;
    onTick[0] = [&] {
        flow.unloadForm(FormId::Form1);
        aliveAfterUnload = !self.expired();
    };
    show(FormId::Form1);
    self = flow.instance(FormId::Form1);
    atTopLevel([&] { fake.loop.deliverTick(*window(FormId::Form1)); });
    EXPECT_TRUE(aliveAfterUnload);
    EXPECT_TRUE(self.expired()) << "released once its handler returned";
}

// The stale and the fresh instance share one id. A late close request that was carried out by id
// alone would therefore hit the fresh window, so the closed instance has to drop the call itself.
TEST_F(WindowFlowCoreTest, AClosedInstanceRunsNoHandlerEvenIfThePlatformStillCallsIt)
{
    show(FormId::Form1);
    const auto stale = flow.instance(FormId::Form1);
    atTopLevel([&] {
        flow.unloadForm(FormId::Form1);
        flow.showForm(FormId::Form1);
    });
    const auto fresh = flow.instance(FormId::Form1);
    log.clear();
    atTopLevel([&] {
        stale->timerTick();
        stale->imagePressed(0, {});
        stale->closeRequested();
    });
    // The streamed log.front() is evaluated only if the check fails, that is, when the log has an
    // entry.
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_EQ(flow.instance(FormId::Form1), fresh) << "the stale close unloaded the fresh window";
    EXPECT_TRUE(window(FormId::Form1)->isOpen());
    EXPECT_FALSE(fake.loop.quitRequested());
}

// The user closes Form1 among the windows shown, from the main loop or
// with a handler of the program still running; the program ends once no
// window is open and it is back in the main loop.
struct UserCloseCase {
    const char *name;
    std::vector<FormId> shown;
    bool insideAHandler;
    bool ends;
    friend void PrintTo(const UserCloseCase &row, std::ostream *os) { *os << row.name; }
};

class UserCloseTest : public WindowFlowCoreTest,
                      public ::testing::WithParamInterface<UserCloseCase> {};

TEST_P(UserCloseTest, TheUserClosingAWindowUnloadsIt)
{
    showAll(GetParam().shown);
    const auto level1 = window(FormId::Form1);
    bool quitInside = false;
    atTopLevel([&] {
        if (GetParam().insideAHandler) {
            // Stands for a program handler that is still running around the close. The decision to
            // quit falls when this scope ends, so the request is read while it is still alive.
            flow::WindowFlow::HandlerScope outer(flow);
            fake.loop.deliverCloseRequest(*level1);
            quitInside = fake.loop.quitRequested();
        } else {
            fake.loop.deliverCloseRequest(*level1);
        }
    });
    EXPECT_FALSE(quitInside) << "ended inside a handler";
    EXPECT_TRUE(level1->closed);
    EXPECT_FALSE(flow.isOpen(FormId::Form1));
    EXPECT_EQ(fake.loop.quitRequested(), GetParam().ends) << shownCount(fake.windows);
    const int ticks = level1->ticks;
    fake.loop.runUntil(5.0);
    EXPECT_EQ(level1->ticks, ticks) << "a closed window ticked";

    // Closes what is left, one window per top-level call. For the single-window cases nothing is
    // left and the quit request made earlier must still stand.
    for (const auto &w : fake.windows.open()) {
        atTopLevel([&] { fake.loop.deliverCloseRequest(*w); });
    }
    EXPECT_TRUE(fake.loop.quitRequested()) << "once the last window is closed";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, UserCloseTest,
    ::testing::Values(UserCloseCase{"TheOnlyWindow", {FormId::Form1}, false, true},
                      UserCloseCase{"TheOnlyWindowInsideAHandler", {FormId::Form1}, true, true},
                      UserCloseCase{
                          "OneOfTwoWindows", {FormId::Form1, FormId::Form2}, false, false}),
    ByName{});

// The program ended from the main loop or from Form1's timer handler,
// with the windows shown.
struct EndCase {
    const char *name;
    std::vector<FormId> shown;
    bool fromAHandler;
    friend void PrintTo(const EndCase &row, std::ostream *os) { *os << row.name; }
};

class EndProgramTest : public WindowFlowCoreTest, public ::testing::WithParamInterface<EndCase> {};

// endProgram must not return to its caller inside a handler: `after` stays false only if the rest
// of the handler is skipped. In the main loop case the handler is set but not run.
TEST_P(EndProgramTest, EndProgramClosesEveryWindowAndEndsTheProcessAtOnce)
{
    bool after = false;
    onTick[0] = [&] {
        flow.endProgram();
        after = true;
    };
    showAll(GetParam().shown);
    if (GetParam().fromAHandler) {
        atTopLevel([&] { fake.loop.deliverTick(*window(FormId::Form1)); });
    } else {
        atTopLevel([&] { flow.endProgram(); });
    }
    EXPECT_EQ(fake.loop.exitStatus(), 0);
    EXPECT_FALSE(after) << "the handler went on after the end";
    // Tick counts are kept by position in all() and compared by the same position after more time
    // has passed.
    std::vector<int> ticks;
    for (const auto &w : fake.windows.all()) {
        EXPECT_TRUE(w->closed) << w->caption;
        ticks.push_back(w->ticks);
    }
    fake.loop.runUntil(5.0);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(fake.windows.all()[i]->ticks, ticks[i]) << "an event after the end";
    }
    EXPECT_TRUE(fake.boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(From, EndProgramTest,
                         ::testing::Values(EndCase{"TheMainLoop", {FormId::Form1}, false},
                                           EndCase{
                                               "AHandler", {FormId::Form1, FormId::Form3}, true}),
                         ByName{});

TEST_F(WindowFlowCoreTest, NoWindowOpensOnceTheProgramIsEnding)
{
    show(FormId::Form1);
    atTopLevel([&] { flow.endProgram(); });
    // Counting all windows, not just open ones, also catches one that was created but not shown.
    const auto created = fake.windows.all().size();
    flow.showForm(FormId::Form2);
    EXPECT_EQ(fake.windows.all().size(), created);
    EXPECT_FALSE(flow.isOpen(FormId::Form2));
}

TEST(HitNestingTest, SixtyFourHitsNestAndTheSixtyFifthIsNotEnteredAndLeavesTheDepthAlone)
{
    // Written out, not read from HitNesting: this pins the bound itself.
    constexpr int kBound = 64;
    flow::HitNesting nesting;
    // Pointers let the scopes end at chosen moments: pop_back ends the latest one, clear ends the
    // rest.
    std::vector<std::unique_ptr<flow::HitNesting::Scope>> held;
    for (int i = 0; i < kBound; ++i) {
        held.push_back(std::make_unique<flow::HitNesting::Scope>(nesting));
        ASSERT_TRUE(held.back()->entered()) << "hit " << i + 1;
    }
    {
        // The refused scope is destroyed at the end of this block. If its destructor counted down
        // as an entered one does, the depth would then be 63 instead of 64.
        const flow::HitNesting::Scope refused(nesting);
        EXPECT_FALSE(refused.entered());
        EXPECT_EQ(nesting.depth(), kBound);
    }
    EXPECT_EQ(nesting.depth(), kBound) << "a refused hit counts nothing";
    held.pop_back();
    // The temporary scope raises the depth from 63 to 64 and gives the place back at the end of
    // the statement.
    EXPECT_TRUE(flow::HitNesting::Scope(nesting).entered()) << "room again once one returns";
    held.clear();
    EXPECT_EQ(nesting.depth(), 0);
}

} // namespace
} // namespace nubario::testing
