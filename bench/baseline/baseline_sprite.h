// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <QImage>
#include <QWidget>

namespace nubario::bench {

// An image stretched to its rectangle, transparent where the image is: the
// least a balloon can be.
class BaselineSprite : public QWidget {
public:
    BaselineSprite(QImage image, QWidget *parent);

    void setImage(QImage image);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage image_;
};

} // namespace nubario::bench
