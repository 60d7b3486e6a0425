// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <QTimer>
#include <QWidget>
#include <array>

namespace nubario::bench {

class BaselineSprite;

// The yardstick for the game's figures: a bare window of level 1's client
// size whose one timer, at the game's real tick period, lifts three images of
// the balloons' sizes and puts each back at the bottom when it reaches the top.
class BaselineWindow : public QWidget {
public:
    static constexpr int kTickMs = 55;
    static constexpr int kStepTwips = 100;

    BaselineWindow();

    // One timer period's work; the timer calls it, the benchmarks too.
    void step();
    // Benchmarks call step() themselves and must not see the timer's own.
    void stopTimer() { timer_.stop(); }
    BaselineSprite &sprite(int index) { return *sprites_[index]; }
    void sendToBottom(int index);

private:
    struct Moving {
        int leftTwips;
        int topTwips;
    };

    QTimer timer_;
    std::array<BaselineSprite *, 3> sprites_{};
    std::array<Moving, 3> positions_{};
};

} // namespace nubario::bench
