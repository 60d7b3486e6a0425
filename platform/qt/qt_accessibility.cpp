// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/qt_accessibility.h"

#include "platform/qt/qt_image.h"
#include "platform/qt/qt_label.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_window_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>

#include <algorithm>

namespace nubario::platform {

namespace {

// Tells Qt's accessibility layer what each game widget is, with one interface class for windows,
// one for labels and one for images. Qt calls interfaceFor with an object, and the object's
// dynamic type picks the class. A window's child queries all go through spokenChildren, which
// filters the widget's children with this function and is rebuilt at each call, so an index holds
// only until the children change or restack. The announce functions go the other way and push text
// and name changes to screen readers.
bool spoken(const QObject *child)
{
    if (qobject_cast<const QWidget *>(child) == nullptr) {
        return false;
    }
    if (dynamic_cast<const QtLabel *>(child)) {
        return true;
    }
    const auto *image = dynamic_cast<const QtImage *>(child);
    return image && !image->accessibleName().isEmpty();
}

// A top-level game window: a frame whose children are its labels and named
// images, bottom-most first.
class WindowAccessible final : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget *window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return int(spokenChildren().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const std::vector<QObject *> children = spokenChildren();
        if (index < 0 || index >= int(children.size())) {
            return nullptr;
        }
        // Qt keeps and owns the interface it hands out here, so the caller must not delete it.
        return QAccessible::queryAccessibleInterface(children[std::size_t(index)]);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const std::vector<QObject *> children = spokenChildren();
        // Matched by object, and only spoken children count: among a line, a label, an unnamed
        // image and a named image, the label is 0, the named image 1, and the line gives -1.
        const auto found = std::find(children.begin(), children.end(), child->object());
        return found == children.end() ? -1 : int(found - children.begin());
    }

    // The front-most child under the point, as a press would find it.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Later children are painted over earlier ones, so the search runs from the last index
        // down. The point and the rectangles are both in screen coordinates.
        for (int index = childCount() - 1; index >= 0; --index) {
            QAccessibleInterface *candidate = child(index);
            if (candidate && candidate->rect().contains(x, y)) {
                return candidate;
            }
        }
        return nullptr;
    }

private:
    std::vector<QObject *> spokenChildren() const
    {
        std::vector<QObject *> out;
        for (QObject *child : widget()->children()) {
            if (spoken(child)) {
                out.push_back(child);
            }
        }
        return out;
    }
};

// A label: named by its spoken name, read through the text interface, so its
// changes reach screen readers as text changes.
class LabelAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit LabelAccessible(QtLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) {
            // The caller casts the void pointer straight back to the text interface, so it must be
            // the address of that base, not of the whole object.
            return static_cast<QAccessibleTextInterface *>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? shown() : name;
        }
        return QAccessibleWidget::text(kind);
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
        // The end offset is exclusive: 2 to 5 of "Puntos" becomes mid(2, 3), which is "nto".
        return shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(shown().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

private:
    // QtLabel::text hides QLabel's and returns the raw bytes; the qualified call reads the string
    // on show.
    QString shown() const { return static_cast<const QtLabel *>(widget())->QLabel::text(); }
};

// A named image: its spoken name, then its tag while it has one.
class ImageAccessible final : public QAccessibleWidget {
public:
    explicit ImageAccessible(QtImage *image) : QAccessibleWidget(image, QAccessible::Graphic) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name) {
            return QAccessibleWidget::text(kind);
        }
        const auto *image = static_cast<const QtImage *>(widget());
        const QString tag = toQString(image->tag());
        // "Globo" with the tag "3" reads "Globo 3"; without a tag no trailing space is left.
        return tag.isEmpty() ? image->accessibleName() : image->accessibleName() + u' ' + tag;
    }
};

// The class name is ignored because QtLabel and QtImage declare no Q_OBJECT, so Qt knows them only
// as QLabel and QWidget. Qt takes ownership of the interface returned; null lets it go on to its
// other factories.
QAccessibleInterface *interfaceFor(const QString &, QObject *object)
{
    if (auto *window = dynamic_cast<QtWindowWidget *>(object)) {
        return new WindowAccessible(window);
    }
    if (auto *label = dynamic_cast<QtLabel *>(object)) {
        return new LabelAccessible(label);
    }
    if (auto *image = dynamic_cast<QtImage *>(object)) {
        return new ImageAccessible(image);
    }
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    // Qt keeps one entry per factory, however often it is installed.
    QAccessible::installFactory(&interfaceFor);
}

void announceTextChange(QLabel &label, const QString &before)
{
    // Reported as the whole old text replaced from offset 0. The new text is read from the label
    // itself, so the label must already show it when this is called.
    QAccessibleTextUpdateEvent event(&label, 0, before, label.text());
    QAccessible::updateAccessibility(&event);
}

void announceNameChange(QWidget &widget)
{
    QAccessibleEvent event(&widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace nubario::platform
