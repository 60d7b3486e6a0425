// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/windows/qt_accessibility.h"

#include "platform/qt/desktop/qt_program_identity.h"
#include "platform/qt/desktop/qt_text.h"
#include "platform/qt/windows/qt_image.h"
#include "platform/qt/windows/qt_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QWindow>

#include <algorithm>

namespace nubario::platform {

namespace {

// A top-level game window: a frame whose children are its labels and named
// images, bottom-most first.
class WindowAccessible final : public QAccessibleWidget {
public:
    // `widget` and `window` are one object seen through two types: the Qt base class needs the
    // QWidget, and the children come from the QtAccessibleWindow.
    WindowAccessible(QWidget *widget, QtAccessibleWindow &window)
        : QAccessibleWidget(widget, QAccessible::Window), window_(&window)
    {
    }

    // A blank caption says nothing, so such a frame is announced by the
    // program's name.
    QString text(QAccessible::Text kind) const override
    {
        QString said = QAccessibleWidget::text(kind);
        // Trimmed first, so a caption of nothing but spaces counts as blank too. Only the name is
        // replaced; other kinds of text pass as they are.
        if (kind == QAccessible::Name && said.trimmed().isEmpty()) {
            return QString::fromLatin1(kProgramTitle);
        }
        return said;
    }

    // The base class would look for child widgets. The painted controls are none, so this and the
    // other child calls go to the window's QtAccessibleControls.
    int childCount() const override { return controls().count(); }
    QAccessibleInterface *child(int index) const override { return controls().child(index); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return controls().indexOf(child);
    }
    // The front-most child under the point, as a press would find it.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        return controls().childAt(QPoint(x, y));
    }

private:
    // A const method can hand this out non-const because window_ is a pointer. child() needs it
    // so, since it may create the interface it returns.
    QtAccessibleControls &controls() const { return window_->accessibleControls(); }

    QtAccessibleWindow *window_;
};

// One control the window paints, as a child of the window's interface. It
// answers as the widget it replaces would: visible with its window, never
// focusable, with no actions.
class ControlAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The widget supplies the native window, the visibility and the mapping to the screen; the
    // index leads back to the label or image through the window.
    ControlAccessible(QWidget &widget, QtAccessibleWindow &window, std::size_t controlIndex,
                      QString name)
        : widget_(&widget), window_(&window), controlIndex_(controlIndex), name_(std::move(name))
    {
    }

    bool isValid() const override { return true; }
    // No QObject stands behind a painted control, so Qt cannot find this interface by its object;
    // child() registers it by hand instead.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return widget_->windowHandle(); }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(widget_);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QRect rect() const override
    {
        // geometry() is relative to the window. With the window's corner at (100, 50) on the
        // screen, a control at (10, 20) is reported at (110, 70), its size unchanged.
        const QRect local = geometry();
        return QRect(widget_->mapToGlobal(local.topLeft()), local.size());
    }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessible::State state() const override
    {
        QAccessible::State state;
        // Follows the window alone. The other flags stay unset, focusable among them.
        state.invisible = !widget_->isVisible();
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Readers reach the optional interfaces through this call. The cast matters: the action
        // interface is a second base at its own address, which a plain `this` turned into void *
        // would miss.
        if (type == QAccessible::ActionInterface) {
            return static_cast<QAccessibleActionInterface *>(this);
        }
        return nullptr;
    }

    QStringList actionNames() const override { return {}; }
    void doAction(const QString &) override {}
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

protected:
    QtAccessibleWindow &accessibleWindow() const { return *window_; }
    std::size_t controlIndex() const { return controlIndex_; }
    const QString &name() const { return name_; }
    // In the window's coordinates; rect() asks for it on each call, so a moved control is found at
    // its new place.
    virtual QRect geometry() const = 0;

private:
    QWidget *widget_;
    QtAccessibleWindow *window_;
    std::size_t controlIndex_;
    QString name_;
};

// A label: named by its spoken name, read through the text interface, so its
// changes reach screen readers as text changes.
class LabelAccessible final : public ControlAccessible, public QAccessibleTextInterface {
public:
    using ControlAccessible::ControlAccessible;

    QAccessible::Role role() const override { return QAccessible::StaticText; }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Other types go on to the base class, so a label still answers for the action interface.
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface *>(this);
        }
        return ControlAccessible::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name) {
            // Without a spoken name the label is named by its current text, and its name then
            // changes whenever the text does.
            return name().isEmpty() ? shown() : name();
        }
        return QString();
    }

    // Nothing of a label is selectable and it has no caret.
    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}

    QString text(int startOffset, int endOffset) const override
    {
        // The end offset is exclusive and mid() takes a length: offsets 2 and 5 of "Points" ask
        // for 3 characters and give "int". An end past the text is clipped.
        return shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(shown().size()); }
    // Single characters have no known place: an empty rectangle here and -1 from offsetAtPoint()
    // say so.
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // One run from 0 to characterCount() with an empty string: the whole text has the same,
    // unstated formatting.
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

private:
    // Looked up by index on each call and not kept, so the text and rectangle read through it are
    // the current ones.
    QtLabel &label() const { return accessibleWindow().label(controlIndex()); }
    QString shown() const { return label().shownText(); }
    QRect geometry() const override { return label().geometry(); }
};

// A named image: its spoken name, then its tag while it has one.
class ImageAccessible final : public ControlAccessible {
public:
    using ControlAccessible::ControlAccessible;

    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name) {
            return QString();
        }
        // Put together on each call: a spoken name "Balloon" with the tag "7" reads "Balloon 7",
        // and without a tag just "Balloon". A reader learns of a new tag through nameChanged().
        const QString tag = toQString(image().tag());
        return tag.isEmpty() ? name() : name() + u' ' + tag;
    }

private:
    QtImage &image() const { return accessibleWindow().image(controlIndex()); }
    QRect geometry() const override { return image().geometry(); }
};

// Qt offers objects of every kind here. The dynamic_cast crosses from the QObject to the unrelated
// QtAccessibleWindow base, so the class name is not needed; null leaves the object to Qt's other
// factories.
QAccessibleInterface *interfaceFor(const QString &, QObject *object)
{
    if (auto *window = dynamic_cast<QtAccessibleWindow *>(object)) {
        return new WindowAccessible(qobject_cast<QWidget *>(object), *window);
    }
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    // Qt keeps one entry per factory, however often it is installed.
    QAccessible::installFactory(&interfaceFor);
}

QtAccessibleControls::~QtAccessibleControls()
{
    // Id 0 means no interface was made. The others point at the widget and the window, so Qt's
    // cache must drop and delete them here, or a reader could still reach a window that is gone.
    for (const Spoken &spoken : spoken_) {
        if (spoken.id != 0) {
            QAccessible::deleteAccessibleInterface(spoken.id);
        }
    }
}

// A child's index is its place in spoken_, not its control index: after a line, a label and a
// named image, controls 1 and 2 are children 0 and 1. A label is added even without a spoken name,
// as its text can stand in.
void QtAccessibleControls::add(std::size_t controlIndex, const ControlDesign &design)
{
    if (const auto *label = std::get_if<LabelDesign>(&design)) {
        spoken_.push_back({controlIndex, toQString(label->spokenName), true});
    } else if (const auto *image = std::get_if<ImageDesign>(&design)) {
        if (!image->spokenName.empty()) {
            spoken_.push_back({controlIndex, toQString(image->spokenName), false});
        }
    }
}

QAccessibleInterface *QtAccessibleControls::child(int index)
{
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    Spoken &spoken = spoken_[std::size_t(index)];
    // Made once only: later calls find the id set and get the same interface back from the cache,
    // which indexOf() relies on when it compares pointers.
    if (spoken.id == 0) {
        QAccessibleInterface *made =
            spoken.isLabel
                ? static_cast<QAccessibleInterface *>(
                      new LabelAccessible(widget_, window_, spoken.controlIndex, spoken.name))
                : new ImageAccessible(widget_, window_, spoken.controlIndex, spoken.name);
        // Qt's cache owns it from now on, under a lasting id.
        spoken.id = QAccessible::registerAccessibleInterface(made);
    }
    return QAccessible::accessibleInterface(spoken.id);
}

int QtAccessibleControls::indexOf(const QAccessibleInterface *child) const
{
    const auto found = std::find_if(spoken_.begin(), spoken_.end(), [&](const Spoken &spoken) {
        // Entries without an id are passed over, so a search makes no interfaces.
        return spoken.id != 0 && QAccessible::accessibleInterface(spoken.id) == child;
    });
    return found == spoken_.end() ? -1 : int(found - spoken_.begin());
}

QAccessibleInterface *QtAccessibleControls::childAt(QPoint at)
{
    // Backwards, because later controls are painted over earlier ones. Each entry tried gets its
    // interface made, up to the first hit.
    for (int index = count() - 1; index >= 0; --index) {
        QAccessibleInterface *candidate = child(index);
        if (candidate->rect().contains(at)) {
            return candidate;
        }
    }
    return nullptr;
}

// Null for controls that readers do not see. The result points into spoken_, so it holds only
// until the next add(), which may move the entries.
QtAccessibleControls::Spoken *QtAccessibleControls::find(std::size_t controlIndex)
{
    const auto found = std::find_if(spoken_.begin(), spoken_.end(), [&](const Spoken &spoken) {
        return spoken.controlIndex == controlIndex;
    });
    return found == spoken_.end() ? nullptr : &*found;
}

void QtAccessibleControls::textChanged(std::size_t controlIndex, const QString &before)
{
    // Without a reader nothing listens: no interface is made for it.
    const Spoken *spoken = find(controlIndex);
    if (!spoken || !QAccessible::isActive()) {
        return;
    }
    // The distance from the start of spoken_ is the child index that child() expects.
    QAccessibleInterface *node = child(int(spoken - spoken_.data()));
    // The label must show its new text before this is called, since only the old one is passed in.
    // Offset 0 marks the whole text as replaced.
    QAccessibleTextUpdateEvent event(node, 0, before, window_.label(controlIndex).shownText());
    QAccessible::updateAccessibility(&event);
}

void QtAccessibleControls::nameChanged(std::size_t controlIndex)
{
    const Spoken *spoken = find(controlIndex);
    if (!spoken || !QAccessible::isActive()) {
        return;
    }
    // The event carries no name; a reader asks the interface for it again, so the image must have
    // its new tag by now.
    QAccessibleEvent event(child(int(spoken - spoken_.data())), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace nubario::platform
