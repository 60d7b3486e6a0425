// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Modal boxes, answered through the test hook the way a person would.
#include "platform/qt/boxes/qt_message_boxes.h"

#include "platform/qt/boxes/qt_box_in_front.h"

#include "level/level_design.h"
#include "tests/qt/qt_test_support.h"
#include "tests/support/case_names.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QString>
#include <QStyleFactory>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace nubario::testing {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

// What the box looked like when it came up.
struct SeenBox {
    QString title;
    QString text;
    QStringList buttons;
    QString defaultButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool modal = false;
    bool active = false;
};

// A person's ways of answering a box.
enum class Reply { ClickFirst, ClickSecond, PressEscape, PressReturn, CloseBox };

// Sends the input through QTest, so the box answers by its own event handling. The clicks pick by
// position in QMessageBox's own button list, which need not be the order on screen, and
// ClickSecond needs a box with two buttons.
void reply(QMessageBox &box, Reply how)
{
    switch (how) {
    case Reply::ClickFirst:
        QTest::mouseClick(box.buttons().at(0), Qt::LeftButton);
        break;
    case Reply::ClickSecond:
        QTest::mouseClick(box.buttons().at(1), Qt::LeftButton);
        break;
    case Reply::PressEscape:
        QTest::keyClick(&box, Qt::Key_Escape);
        break;
    case Reply::PressReturn:
        QTest::keyClick(&box, Qt::Key_Return);
        break;
    case Reply::CloseBox:
        // Closing the QWindow rather than calling done() or reject() takes the path of a title
        // bar's close button: the box receives a close event and has to choose an answer itself.
        box.windowHandle()->close();
        break;
    }
}

// Shows boxes with no handler tracker behind them, so they have no owner window. What a box looked
// like has to be copied into `seen` while it is up, because show() only returns once the box is
// answered.
class MessageBoxes : public ::testing::Test {
protected:
    // Installs an answerer that first records the box and then lets `answer` act on it. `answer`
    // has to end the box, or show() does not return. The answerer refers to this call's arguments,
    // so a later show() needs an answerer of its own.
    Answer showAndReply(const std::string &text, Buttons buttons, Icon icon,
                        const std::function<void(QMessageBox &)> &answer)
    {
        boxes.setAnswerer([&](QMessageBox &box) {
            seen.title = box.windowTitle();
            seen.text = box.text();
            seen.icon = box.icon();
            // isModal() is also true for a box that blocks just one window, so the modality is
            // compared as well.
            seen.modal = box.isModal() && box.windowModality() == Qt::ApplicationModal;
            seen.active = QApplication::activeModalWidget() == &box;
            seen.defaultButton = box.defaultButton() ? box.defaultButton()->text() : QString();
            // Button order as laid out on the screen, left to right.
            QList<QAbstractButton *> shown = box.buttons();
            // Sorting by global x gives the order a player reads. The list from buttons() would
            // hide a layout that swaps them on screen.
            std::sort(shown.begin(), shown.end(), [](QAbstractButton *a, QAbstractButton *b) {
                return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
            });
            for (QAbstractButton *button : shown) {
                seen.buttons.append(button->text());
            }
            // Comes last, since a click or a key may close the box and change what the lines above
            // read.
            answer(box);
        });
        return boxes.show(text, buttons, icon);
    }

    platform::QtMessageBoxes boxes;
    SeenBox seen;
};

// How each kind of box looks when it comes up, and the answer of its
// first way of replying.
struct BoxLook {
    const char *name;
    // UTF-8, like defaultButton. Both are decoded with fromUtf8() before they are compared, which
    // the accents in "Sí" and "¿Quieres" need.
    const char *text;
    Buttons buttons;
    Icon icon;
    Reply how;
    Answer answer;
    QStringList shownButtons; // left to right
    const char *defaultButton;
    QMessageBox::Icon shownIcon;
    // GoogleTest finds this by argument lookup and prints the row's name when a case fails,
    // instead of the bytes of the struct.
    friend void PrintTo(const BoxLook &row, std::ostream *os) { *os << row.name; }
};

// The rows differ in how they reply as well as in how they look. The second presses Return, so it
// gets Answer::Yes only when Sí really acts as the default button and not just when it is reported
// as such.
const BoxLook kLooks[] = {
    {.name = "AnOkBoxIsTitledNubarioWithAcceptarAsItsDefault",
     .text = "Perdiste. Tu puntaje fue: 40",
     .buttons = Buttons::Ok,
     .icon = Icon::None,
     .how = Reply::ClickFirst,
     .answer = Answer::Ok,
     .shownButtons = {QStringLiteral("Aceptar")},
     .defaultButton = "Aceptar",
     .shownIcon = QMessageBox::NoIcon},
    {.name = "AYesNoBoxShowsSiThenNoWithSiAsTheDefault",
     .text = "¿Quieres volver a jugar?",
     .buttons = Buttons::YesNo,
     .icon = Icon::Question,
     .how = Reply::PressReturn,
     .answer = Answer::Yes,
     .shownButtons = {QStringLiteral("Sí"), QStringLiteral("No")},
     .defaultButton = "Sí",
     .shownIcon = QMessageBox::Question},
};

class MessageBoxLook : public MessageBoxes, public ::testing::WithParamInterface<BoxLook> {};

TEST_P(MessageBoxLook, IsAModalBoxTitledNubarioWithItsTextButtonsAndDefault)
{
    const BoxLook &row = GetParam();
    const Answer answer = showAndReply(row.text, row.buttons, row.icon,
                                       [&](QMessageBox &box) { reply(box, row.how); });
    EXPECT_EQ(answer, row.answer);
    EXPECT_EQ(seen.title, QStringLiteral("nubario"));
    EXPECT_EQ(seen.text, QString::fromUtf8(row.text));
    EXPECT_EQ(seen.buttons, row.shownButtons);
    EXPECT_EQ(seen.defaultButton, QString::fromUtf8(row.defaultButton));
    EXPECT_EQ(seen.icon, row.shownIcon);
    EXPECT_TRUE(seen.modal);
    EXPECT_TRUE(seen.active);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MessageBoxLook, ::testing::ValuesIn(kLooks), ByName{});

TEST_F(MessageBoxes, EachWayOfAnsweringReturnsTheButtonItChose)
{
    struct Case {
        Buttons buttons;
        Reply how;
        Answer answer;
    };
    // Escape and closing mean No when there is a No button. With a lone Ok button there is nothing
    // to refuse, so both of them give Ok as well.
    const Case cases[] = {
        {Buttons::YesNo, Reply::ClickFirst, Answer::Yes},
        {Buttons::YesNo, Reply::ClickSecond, Answer::No},
        {Buttons::YesNo, Reply::PressReturn, Answer::Yes},
        {Buttons::YesNo, Reply::PressEscape, Answer::No},
        {Buttons::YesNo, Reply::CloseBox, Answer::No},
        {Buttons::Ok, Reply::PressReturn, Answer::Ok},
        {Buttons::Ok, Reply::PressEscape, Answer::Ok},
        {Buttons::Ok, Reply::CloseBox, Answer::Ok},
    };
    for (const Case &c : cases) {
        // The enums are traced as numbers, counted from zero in the order they are declared:
        // "reply 2" is PressEscape and "reply 4" is CloseBox.
        SCOPED_TRACE(::testing::Message()
                     << static_cast<int>(c.buttons) << " reply " << static_cast<int>(c.how));
        seen = {};
        // Tells an answered box from a show() that returned the expected value without ever
        // calling the answerer.
        bool replied = false;
        const Answer answer =
            showAndReply("Pregunta", c.buttons, Icon::None, [&](QMessageBox &box) {
                replied = true;
                reply(box, c.how);
            });
        EXPECT_TRUE(replied);
        EXPECT_EQ(answer, c.answer);
    }
}

// Reports the button layout a desktop's platform theme asks for, the way
// GNOME, Xfce, KDE and the rest reach QDialogButtonBox.
class ThemeLayoutStyle final : public QProxyStyle {
public:
    // A proxy style takes ownership of the style it wraps. It therefore gets an instance of its
    // own from the factory, not the application's current style, which setStyle() is about to
    // replace.
    explicit ThemeLayoutStyle(QDialogButtonBox::ButtonLayout layout)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), layout_(layout)
    {
    }
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        // Only the layout hint is changed. The other hints go to the wrapped style, so the button
        // order is the one thing that differs between the cases.
        if (hint == SH_DialogButtonLayout) {
            return layout_;
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

private:
    QDialogButtonBox::ButtonLayout layout_;
};

TEST_F(MessageBoxes, SiComesFirstAndIsTheDefaultUnderEveryDesktopsButtonLayout)
{
    // Read before the loop, because from the first case on the application's style is a
    // ThemeLayoutStyle and no longer the one to go back to.
    const QString original = QApplication::style()->name();
    struct Case {
        const char *desktop;
        QDialogButtonBox::ButtonLayout layout;
    };
    const Case cases[] = {
        {"generic", QDialogButtonBox::WinLayout},
        {"GNOME, XFCE", QDialogButtonBox::GnomeLayout},
        {"KDE", QDialogButtonBox::KdeLayout},
        {"macOS", QDialogButtonBox::MacLayout},
        {"Android", QDialogButtonBox::AndroidLayout},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.desktop);
        // Set before the box is created, so that the box is laid out under it. The application
        // takes ownership of the style, hence the bare new.
        QApplication::setStyle(new ThemeLayoutStyle(c.layout));
        // showAndReply() appends to seen.buttons. Without this reset the second case would compare
        // Sí, No, Sí, No with the two expected names.
        seen = {};
        const Answer answer = showAndReply("dasea jugar otra vez", Buttons::YesNo, Icon::Question,
                                           [](QMessageBox &box) { reply(box, Reply::ClickFirst); });
        // The GNOME and macOS layouts put the affirmative button at the right, so left alone they
        // would give No, Sí here.
        EXPECT_EQ(seen.buttons, (QStringList{QStringLiteral("Sí"), QStringLiteral("No")}));
        EXPECT_EQ(seen.defaultButton, QStringLiteral("Sí"));
        EXPECT_EQ(answer, Answer::Yes) << "the first button is Sí";
    }
    // The style belongs to the whole program, so the tests that run later would otherwise inherit
    // the last layout of the table.
    QApplication::setStyle(QStyleFactory::create(original));
}

TEST_F(MessageBoxes, ABoxIsWideEnoughForItsWholeCaptionBetweenTitleBarButtons)
{
    int width = 0;
    int captionAdvance = 0;
    // The width and the caption are measured inside the answerer, while the box is laid out and on
    // screen.
    showAndReply("perdiste", Buttons::Ok, Icon::None, [&](QMessageBox &box) {
        width = box.width();
        QFont font = QApplication::font();
        font.setPixelSize(15);
        font.setBold(true);
        captionAdvance = QFontMetrics(font).horizontalAdvance(box.windowTitle());
        reply(box, Reply::ClickFirst);
    });
    // With an advance of 0 the check below would only ask for 160 px. A centred caption that keeps
    // 80 px free at its right has the same 80 px at its left, so a caption of 60 px needs a box of
    // at least 60 + 160 = 220 px.
    ASSERT_GT(captionAdvance, 0);
    // Qt's own Wayland title bar centres the caption and keeps 80 px at the
    // right for its buttons.
    EXPECT_GE(width, captionAdvance + 2 * 80);
}

// Uses one QtMessageBoxes for two boxes, the first asked for in a window's tick handler and the
// second outside any handler. Sharing the tracker with the windows is what lets the boxes find the
// window whose handler is running.
TEST(MessageBoxOwner, ABoxAskedForByAWindowsHandlerIsTransientForAndModalToThatWindow)
{
    QtWindowsFixture fixture;
    platform::QtMessageBoxes boxes(&fixture.windows.tracker());
    RecordingEvents events;
    auto window = fixture.windows.createQtWindow(level::windowDesign(level::Level::One), events);
    QWidget &widget = window->widget();
    QWidget *parent = nullptr;
    QWindow *transientParent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    Qt::WindowType type = Qt::Widget;
    std::size_t pressesWhileUp = 0;
    boxes.setAnswerer([&](QMessageBox &box) {
        parent = box.parentWidget();
        transientParent = box.windowHandle()->transientParent();
        modality = box.windowModality();
        type = box.windowType();
        const QPoint balloon = window->widget().image(level::kGlobo1).geometry().center();
        // Clicks the QWindow and not the widget, so that the press goes through Qt's check for
        // windows blocked by a modal one. An event sent straight to the widget would skip that
        // check. The point lies on a balloon, so a press that got through would not land on empty
        // background.
        QTest::mouseClick(widget.windowHandle(), Qt::LeftButton, {}, balloon);
        pressesWhileUp = events.presses.size();
        reply(box, Reply::ClickFirst);
    });
    bool asked = false;
    events.onTick = [&] {
        if (asked) {
            return;
        }
        // Set before show(), which runs an event loop of its own: a tick that arrives while the
        // box is up must not ask for another one.
        asked = true;
        boxes.show(std::string_view("perdiste"), Buttons::Ok, Icon::None);
    };
    window->show();
    // `asked` turns true before the box exists, so the wait also needs `parent`, which the
    // answerer fills in.
    ASSERT_TRUE(processUntil([&] { return asked && parent; }));
    EXPECT_EQ(parent, &widget);
    EXPECT_EQ(transientParent, widget.windowHandle());
    EXPECT_EQ(modality, Qt::WindowModal);
    // A sheet gets no title bar from Qt's Wayland decorations.
    EXPECT_EQ(type, Qt::Dialog) << "a dialog, not a sheet";
    EXPECT_EQ(pressesWhileUp, 0u) << "the window takes no press while its box is up";

    // Outside every handler a box has no owner and blocks the whole program.
    parent = &widget;
    // `parent` was pointed at the window just before, so the null expected below can only come
    // from the answerer having run for this second box.
    boxes.show(std::string_view("sin dueño"), Buttons::Ok, Icon::None);
    EXPECT_EQ(parent, nullptr);
    EXPECT_EQ(modality, Qt::ApplicationModal);
}

// KWin, xfwm4 and sway hand a blocked window the keyboard focus when it is
// clicked: the box must take it back, or no key answers it.
TEST(MessageBoxOwner, KeysStillAnswerTheBoxAfterTheWindowItBlocksWasActivated)
{
    struct Case {
        const char *keys;
        std::vector<Qt::Key> sequence;
        Answer answer;
    };
    // Tab moves the keyboard from the default Sí to No, so the Return after it answers No. That
    // row fails if the box gets the focus back but loses track of its focused button.
    const Case cases[] = {
        {"Return", {Qt::Key_Return}, Answer::Yes},
        {"Escape", {Qt::Key_Escape}, Answer::No},
        {"Tab, Return", {Qt::Key_Tab, Qt::Key_Return}, Answer::No},
    };
    QtWindowsFixture fixture;
    platform::QtMessageBoxes boxes(&fixture.windows.tracker());
    RecordingEvents events;
    auto window = fixture.windows.createQtWindow(level::windowDesign(level::Level::One), events);
    QWindow *blocked = nullptr;
    int blockedFocused = 0;
    const QMetaObject::Connection watch =
        QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, [&](QWindow *focus) {
            blockedFocused += focus && focus == blocked ? 1 : 0;
        });
    window->show();
    // Read after show(), since a widget has no QWindow until its native window is created. Until
    // then `blocked` is null and the focus counter skips every change.
    blocked = window->widget().windowHandle();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        bool tookFocusBack = false;
        bool answeredByKeys = false;
        int focusedWhileUp = 0;
        bool refusedFocus = false;
        blockedFocused = 0;
        boxes.setAnswerer([&](QMessageBox &box) {
            // The box must hold the focus first, or gaining it later would not show that it took
            // it back.
            processUntil([&] { return QGuiApplication::focusWindow() == box.windowHandle(); });
            refusedFocus = blocked->flags().testFlag(Qt::WindowDoesNotAcceptFocus);
            // A window manager that gives the focus all the same.
            blocked->setFlag(Qt::WindowDoesNotAcceptFocus, false);
            // Qt refuses to activate a window that has the flag set, so the flag had to be read
            // and then cleared before this call could move the focus.
            blocked->requestActivate();
            // Asking for blockedFocused > 0 matters: the activation may arrive late, and until it
            // does the box still has the focus, so the other two conditions would hold at once and
            // prove nothing.
            tookFocusBack = processUntil([&] {
                return blockedFocused > 0 && QGuiApplication::focusWindow() == box.windowHandle() &&
                       QApplication::activeWindow() == &box;
            });
            // Copied before the keys are sent, because the blocked window may get the focus again
            // once the box is answered, and that must not count.
            focusedWhileUp = blockedFocused;
            for (const Qt::Key key : c.sequence) {
                // The keys go to whichever window has the focus, as from a real keyboard. Sending
                // them to the box directly would answer it even if it had lost the focus.
                QTest::keyClick(QGuiApplication::focusWindow(), key);
            }
            answeredByKeys = processUntil([&] { return box.clickedButton() != nullptr; }, 1.0);
            if (!answeredByKeys) {
                // Ends a box that the keys did not reach, so that show() returns and the case
                // fails on answeredByKeys instead of hanging.
                box.reject();
            }
        });
        std::optional<Answer> answer;
        events.onTick = [&] {
            if (!answer) {
                // Ok stands for "asked, not answered yet". It keeps ticks under the open box from
                // asking again, and the wait below can tell it from a real answer because a Yes/No
                // box gives Yes or No.
                answer = Answer::Ok;
                answer = boxes.show(std::string_view("dasea jugar otra vez"), Buttons::YesNo,
                                    Icon::Question);
            }
        };
        ASSERT_TRUE(processUntil([&] { return answer && *answer != Answer::Ok; }, 5.0));
        EXPECT_TRUE(refusedFocus) << "the blocked window asked not to be given the focus";
        EXPECT_FALSE(blocked->flags().testFlag(Qt::WindowDoesNotAcceptFocus))
            << "the window takes the focus again once the box is gone";
        EXPECT_EQ(focusedWhileUp, 1) << "the blocked window had the focus once, then the box";
        EXPECT_TRUE(tookFocusBack);
        EXPECT_TRUE(answeredByKeys);
        EXPECT_EQ(*answer, c.answer);
    }
    // The connection has no context object and would live as long as the application. Its lambda
    // writes to locals of this test, which are gone before the window is, and closing the window
    // can still move the focus.
    QObject::disconnect(watch);
}

// A box of one window leaves the focus alone when another window, which it
// does not block, takes it.
TEST(MessageBoxOwner, ABoxTakesNoFocusFromAWindowItDoesNotBlock)
{
    QtWindowsFixture fixture;
    platform::QtMessageBoxes boxes(&fixture.windows.tracker());
    RecordingEvents events;
    RecordingEvents otherEvents;
    auto window = fixture.windows.createQtWindow(level::windowDesign(level::Level::One), events);
    auto other =
        fixture.windows.createQtWindow(level::windowDesign(level::Level::Two), otherEvents);
    other->show();
    window->show();
    QWindow *free = other->widget().windowHandle();
    bool keptByTheOther = false;
    boxes.setAnswerer([&](QMessageBox &box) {
        processUntil([&] { return QGuiApplication::focusWindow() == box.windowHandle(); });
        free->requestActivate();
        // The pause below has to begin once the other window has the focus; started earlier, it
        // could pass before the box had anything to react to.
        processUntil([&] { return QGuiApplication::focusWindow() == free; });
        // Long enough for a box that would take the focus back to have done so.
        processUntil([] { return false; }, 0.2);
        keptByTheOther = QGuiApplication::focusWindow() == free;
        reply(box, Reply::ClickFirst);
    });
    bool asked = false;
    events.onTick = [&] {
        if (!asked) {
            asked = true;
            boxes.show(std::string_view("perdiste"), Buttons::Ok, Icon::None);
        }
    };
    ASSERT_TRUE(processUntil([&] { return asked; }));
    EXPECT_TRUE(keptByTheOther);
}

// Records, in order, when windows come on screen and when they go.
class ScreenLog final : public QObject {
public:
    struct Entry {
        // Serves as an identity to compare with. The window may be freed by the time the log is
        // read, so it must not be dereferenced.
        const QWindow *window;
        bool exposed;
        // The focus at the moment of the event, which cannot be asked for afterwards.
        const QWindow *focus;
    };

    // A filter on the application sees the events of its objects before they are delivered, so
    // boxes that do not exist yet are logged without registering them.
    ScreenLog() { qApp->installEventFilter(this); }
    ~ScreenLog() override { qApp->removeEventFilter(this); }
    ScreenLog(const ScreenLog &) = delete;
    ScreenLog &operator=(const ScreenLog &) = delete;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *window = qobject_cast<QWindow *>(watched);
        // An expose event is also sent when a window stops being visible, so isExposed() picks out
        // the arrivals. A window exposed several times gets several entries, of which first()
        // finds the earliest.
        if (window && event->type() == QEvent::Expose && window->isExposed()) {
            entries.push_back({window, true, QGuiApplication::focusWindow()});
        }
        if (window && event->type() == QEvent::Hide) {
            entries.push_back({window, false, QGuiApplication::focusWindow()});
        }
        // The log only watches: returning true would keep the event from its window.
        return false;
    }

    // The first entry of `window` coming (true) or going (false).
    std::optional<std::size_t> first(const QWindow *window, bool exposed) const
    {
        // The result is a position in the log, so comparing two results tells which event came
        // first.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].window == window && entries[i].exposed == exposed) {
                return i;
            }
        }
        return std::nullopt;
    }

    std::vector<Entry> entries;
};

// When a box closed before the next one was up, the compositor handed the
// keyboard to the window under them, and Qt asked the window's activation.
TEST(MessageBoxOwner, TheFirstOfTwoBoxesInARowGoesOnlyOnceTheSecondIsUpWithTheFocus)
{
    QtWindowsFixture fixture;
    platform::QtMessageBoxes boxes(&fixture.windows.tracker());
    RecordingEvents events;
    auto window = fixture.windows.createQtWindow(level::windowDesign(level::Level::One), events);
    std::vector<QPointer<QMessageBox>> shown;
    // Kept beside the QPointers, which turn null when the boxes are freed. These addresses are
    // still needed then, to find the boxes' entries in the log.
    std::vector<const QWindow *> windows;
    boxes.setAnswerer([&](QMessageBox &box) {
        shown.emplace_back(&box);
        windows.push_back(box.windowHandle());
        // As a player answers: once the box has the keyboard. On X11 the
        // focus comes later than the first pass of the box's loop, and an
        // answer before it lets the previous box go at once.
        processUntil([&] { return QGuiApplication::focusWindow() == box.windowHandle(); }, 5.0);
        reply(box, Reply::PressReturn);
    });
    ScreenLog log;
    std::optional<Answer> first;
    std::optional<Answer> second;
    bool firstMappedAfterItsAnswer = false;
    events.onTick = [&] {
        if (first) {
            return;
        }
        first = boxes.show(std::string_view("perdiste"), Buttons::Ok, Icon::None);
        // Looked at between the two show() calls: the first box has its answer, but must keep a
        // visible native window until the second one can take over.
        firstMappedAfterItsAnswer = shown.size() == 1 && shown[0] && shown[0]->isVisible() &&
                                    shown[0]->windowHandle()->handle() != nullptr;
        second =
            boxes.show(std::string_view("dasea jugar otra vez"), Buttons::YesNo, Icon::Question);
    };
    window->show();
    ASSERT_TRUE(processUntil([&] { return second.has_value(); }, 5.0));
    EXPECT_EQ(*first, Answer::Ok);
    EXPECT_EQ(*second, Answer::Yes);
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_TRUE(firstMappedAfterItsAnswer) << "the answered box is still on screen";
    // The log is read only after both boxes are gone, so that the hiding of the first is certain
    // to be in it.
    ASSERT_TRUE(processUntil([&] { return !shown[0] && !shown[1]; }))
        << "both boxes are freed once nothing follows them";
    const auto secondUp = log.first(windows[1], true);
    const auto firstGone = log.first(windows[0], false);
    ASSERT_TRUE(secondUp.has_value());
    ASSERT_TRUE(firstGone.has_value());
    // These are log positions. With the second box exposed at entry 3 and the first hidden at
    // entry 5, 3 < 5 holds and there was no moment without a box.
    EXPECT_LT(*secondUp, *firstGone) << "the first box went before the second was exposed";
    EXPECT_EQ(log.entries[*firstGone].focus, windows[1])
        << "the second box has the focus when the first goes";
    EXPECT_TRUE(window->widget().isVisible());
}

TEST_F(MessageBoxes, AnAnsweredBoxThatNoBoxFollowsGoesOnceTheEventLoopRunsAgain)
{
    QPointer<QMessageBox> box;
    boxes.setAnswerer([&](QMessageBox &shown) {
        box = &shown;
        reply(shown, Reply::ClickSecond);
    });
    EXPECT_EQ(boxes.show(std::string_view("dasea jugar otra vez"), Buttons::YesNo, Icon::Question),
              Answer::No);
    // show() has returned the answer, yet the box is still alive: its removal is left to the event
    // loop, which gives a following box the chance to come up first.
    ASSERT_TRUE(box);
    // Deaf to answers once answered: none of them takes its window down.
    reply(*box, Reply::ClickFirst);
    reply(*box, Reply::PressEscape);
    reply(*box, Reply::CloseBox);
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_NE(box->windowHandle()->handle(), nullptr) << "its window was destroyed";
    QCoreApplication::processEvents();
    // Either outcome will do here, freed or merely hidden. The next line then asks for it to be
    // freed.
    EXPECT_TRUE(!box || !box->isVisible()) << "still up with no box after it";
    EXPECT_FALSE(box) << "a box with no owner is freed as it goes";
}

// The game closes a level window straight after its box is answered.
TEST(MessageBoxOwner, AWindowDestroyedRightAfterItsBoxWasAnsweredTakesTheBoxAlong)
{
    QtWindowsFixture fixture;
    platform::QtMessageBoxes boxes(&fixture.windows.tracker());
    RecordingEvents events;
    auto window = fixture.windows.createQtWindow(level::windowDesign(level::Level::One), events);
    QPointer<QMessageBox> box;
    boxes.setAnswerer([&](QMessageBox &shown) {
        box = &shown;
        reply(shown, Reply::PressReturn);
    });
    bool closed = false;
    events.onTick = [&] {
        if (closed) {
            return;
        }
        boxes.show(std::string_view("nivel completado"), Buttons::Ok, Icon::None);
        closed = true;
        // Destroys the window from inside its own tick handler, while the answered box is still
        // its child and waiting to go. The box must neither outlive its owner nor be freed twice.
        window.reset();
    };
    window->show();
    ASSERT_TRUE(processUntil([&] { return closed && !box; }, 5.0));
    // A modal box left behind would go on blocking input to the program's other windows.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MessageBoxes, TheTextIsShownAsPlainText)
{
    showAndReply("<b>1000</b> & más", Buttons::Ok, Icon::None, [](QMessageBox &box) {
        // The format has to be checked by itself, since text() returns the same string in either
        // case. Under automatic detection the tags would be taken as markup, and the player would
        // see a bold 1000 without them.
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        reply(box, Reply::ClickFirst);
    });
    EXPECT_EQ(seen.text, QStringLiteral("<b>1000</b> & más"));
}

// Qt's own words when a window that does not accept the focus is asked to
// take it.
QString refusedActivationOf(const QWindow *window)
{
    QString text;
    // Writing through QDebug gives the window the same form as in Qt's warning, with its address,
    // so the texts for two windows differ. The temporary QDebug is destroyed at the end of this
    // statement, which leaves `text` complete for the return.
    QDebug(&text) << "requestActivate() called for " << window
                  << " which has Qt::WindowDoesNotAcceptFocus set.";
    return text;
}

TEST(RefusedActivationWarnings, OnlyTheOneForAWindowAnOpenBoxHoldsOffTheFocusIsDropped)
{
    QWidget owner;
    owner.show();
    QWidget other;
    other.show();
    // Makes sure the owner has its native window, whose handle goes into the warning text.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    QDialog box(&owner);
    {
        // The dialog itself is never shown. This object alone starts the hold on the window that
        // owns it, and the inner block ends its life before the last check.
        const platform::QtBoxInFront inFront(box);
        EXPECT_TRUE(
            platform::isRefusedActivationOfAHeldWindow(refusedActivationOf(owner.windowHandle())));
        EXPECT_FALSE(
            platform::isRefusedActivationOfAHeldWindow(refusedActivationOf(other.windowHandle())));
        // Names the held window but another call, so a filter that looked only for the window, and
        // not at what the warning says, would fail here.
        QString otherWarning = refusedActivationOf(owner.windowHandle());
        otherWarning.replace(QStringLiteral("requestActivate()"), QStringLiteral("raise()"));
        EXPECT_FALSE(platform::isRefusedActivationOfAHeldWindow(otherWarning));
    }
    // The hold ends once the events of the box's closing are over.
    QTest::qWait(0);
    EXPECT_FALSE(
        platform::isRefusedActivationOfAHeldWindow(refusedActivationOf(owner.windowHandle())));
}

} // namespace
} // namespace nubario::testing
