// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "bench/baseline/baseline_pictures.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <array>

namespace nubario::bench {

class BaselineSprite;

// The yardstick for the game's figures: a bare window of level 1's client
// size whose one timer, at the game's real tick period, lifts three images of
// the balloons' sizes and puts each back at the bottom when it reaches the top.
// A press on an image pops it as the game pops a balloon: the burst picture
// read from its file and shown for 0.2 s while the timer goes on, then the
// balloon picture read from its file and the image sent to the bottom.
class BaselineWindow : public QWidget {
public:
    static constexpr int kTickMs = 55;
    static constexpr int kStepTwips = 100;
    static constexpr int kBurstMs = 200;

    BaselineWindow();

    // One timer period's work; the timer calls it, the benchmarks too.
    void step();
    // Benchmarks call step() themselves and must not see the timer's own.
    void stopTimer() { timer_.stop(); }
    BaselineSprite &sprite(int index) { return *sprites_[static_cast<std::size_t>(index)]; }
    const BaselinePictureFiles &files() const { return files_; }
    void sendToBottom(int index);
    void moveTo(int index, int leftTwips, int topTwips);
    // The two halves of a pop, for benchmarks that skip the wait between.
    void showBurst(int index);
    void endBurst(int index);

private:
    struct Moving {
        int leftTwips;
        int topTwips;
    };

    void pop(int index);
    // The score and the lives, as the game keeps them: an escape costs 10
    // points and a life, a pop gives 10 points.
    void count(int points, int lives);

    BaselinePictureFiles files_;
    BaselinePictureCache pictures_;
    QTimer timer_;
    std::array<BaselineSprite *, 3> sprites_{};
    std::array<Moving, 3> positions_{};
    QLabel *score_ = nullptr;
    QLabel *lives_ = nullptr;
    int points_ = 0;
    int livesLeft_ = 5;
};

} // namespace nubario::bench
