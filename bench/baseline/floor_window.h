// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "bench/baseline/baseline_pictures.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <array>

namespace nubario::bench {

// The least a Qt program can do for what the baseline shows: one widget that
// paints the three balloons and the two numbers itself and updates only the
// rectangles that changed. The game's Qt layer cannot cost less than this.
class FloorWindow : public QWidget {
public:
    FloorWindow();
    const BaselinePictureFiles &files() const { return files_; }
    // The balloons' rectangles, in the widget's pixels, for the report to
    // find them over the accessibility bus as it finds the others'.
    QRect balloonRect(std::size_t index) const { return balloons_.at(index).rect; }
    static constexpr std::size_t kBalloons = 3;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    struct Balloon {
        QRect rect; // pixels
        int leftTwips;
        int topTwips;
        QImage image;
    };

    void step();
    void moveTo(Balloon &balloon, int leftTwips, int topTwips);
    void sendToBottom(Balloon &balloon);
    void pop(std::size_t index);
    void count(int points, int lives);

    BaselinePictureFiles files_;
    BaselinePictureCache pictures_;
    QTimer timer_;
    std::array<Balloon, 3> balloons_{};
    QFont numbers_;
    int points_ = 0;
    int lives_ = 5;
};

} // namespace nubario::bench
