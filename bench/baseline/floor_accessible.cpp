// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "bench/baseline/floor_accessible.h"

#include "bench/baseline/floor_window.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <array>

namespace nubario::bench {

namespace {

// Presents the balloons, which are only painted and have no widgets, as graphic children of their
// window. Qt asks floorInterface() for an interface, and it answers for a FloorWindow with a
// FloorAccessible, which registers one BalloonAccessible per balloon and finds them again by id. A
// balloon reads its rectangle from the window at each query, so movement needs no upkeep here.
class BalloonAccessible final : public QAccessibleInterface {
public:
    BalloonAccessible(FloorWindow *window, std::size_t index) : window_(window), index_(index) {}
    bool isValid() const override { return true; }
    // No QObject stands behind a balloon, so Qt cannot find this interface by object; it has to be
    // registered and reached by id.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return window_->windowHandle(); }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(window_);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QRect rect() const override
    {
        // Accessibility wants screen coordinates and balloonRect() gives the widget's; moving the
        // corner is enough, as the size stays.
        const QRect local = window_->balloonRect(index_);
        return QRect(window_->mapToGlobal(local.topLeft()), local.size());
    }
    QString text(QAccessible::Text) const override { return QString(); }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override { return {}; }

private:
    FloorWindow *window_;
    std::size_t index_;
};

class FloorAccessible final : public QAccessibleWidget {
public:
    explicit FloorAccessible(FloorWindow *window) : QAccessibleWidget(window, QAccessible::Window)
    {
        for (std::size_t i = 0; i < ids_.size(); ++i) {
            // Registering hands the interface to Qt's cache, which then owns it; the destructor
            // must delete it by id, not by pointer.
            ids_[i] = QAccessible::registerAccessibleInterface(new BalloonAccessible(window, i));
        }
    }
    ~FloorAccessible() override
    {
        for (const QAccessible::Id id : ids_) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
    int childCount() const override { return int(ids_.size()); }
    QAccessibleInterface *child(int index) const override
    {
        return index >= 0 && index < childCount()
                   ? QAccessible::accessibleInterface(ids_[std::size_t(index)])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (std::size_t i = 0; i < ids_.size(); ++i) {
            // Comparing pointers works because the cache returns the same object for an id each
            // time.
            if (QAccessible::accessibleInterface(ids_[i]) == child) {
                return int(i);
            }
        }
        return -1;
    }

private:
    std::array<QAccessible::Id, FloorWindow::kBalloons> ids_{};
};

QAccessibleInterface *floorInterface(const QString &, QObject *object)
{
    // FloorWindow has no Q_OBJECT, so the class name passed in cannot tell it from a plain
    // QWidget; the cast can. Null lets Qt look elsewhere for other objects.
    if (auto *window = dynamic_cast<FloorWindow *>(object)) {
        return new FloorAccessible(window);
    }
    return nullptr;
}

} // namespace

void installFloorAccessibility()
{
    QAccessible::installFactory(&floorInterface);
}

} // namespace nubario::bench
