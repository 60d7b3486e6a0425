// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

namespace nubario::bench {

// An image stretched to its rectangle, transparent where the image is: the
// least a balloon can be. A press anywhere on it calls `onPress`.
class BaselineSprite : public QWidget {
public:
    BaselineSprite(QImage image, std::function<void()> onPress, QWidget *parent);

    void setImage(QImage image);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage image_;
    std::function<void()> onPress_;
};

} // namespace nubario::bench
