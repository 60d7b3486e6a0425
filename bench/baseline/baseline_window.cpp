// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "bench/baseline/baseline_window.h"

#include "bench/baseline/baseline_layout.h"
#include "bench/baseline/baseline_pictures.h"
#include "bench/baseline/baseline_sprite.h"

#include <QPalette>
#include <QRandomGenerator>
#include <cmath>
#include <utility>

namespace nubario::bench {

// Lifts three child sprites up a fixed-size white window and keeps a score and a life count in two
// labels. The constructor builds everything and starts the timer. After that step() moves the
// sprites, while a press runs pop(), which calls showBurst() and, after a delay, endBurst().
// Places are kept in twips in positions_ and turned into pixels at each move.
BaselineWindow::BaselineWindow()
{
    setWindowTitle(QStringLiteral("baseline"));
    setFixedSize(552, 378);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    // Two numbers at the back, where the game has its labels.
    QFont numbers;
    numbers.setPixelSize(24);
    numbers.setBold(true);
    for (auto [label, rect] : {std::pair{&score_, kScoreRect}, std::pair{&lives_, kLivesRect}}) {
        *label = new QLabel(this);
        (*label)->setFont(numbers);
        (*label)->setAlignment(Qt::AlignRight | Qt::AlignTop);
        (*label)->setAutoFillBackground(true);
        (*label)->setGeometry(rect);
    }
    // Adds nothing but writes the starting texts, 0 and 5. Both labels must exist by now, as
    // count() writes to them.
    count(0, 0);
    for (std::size_t i = 0; i < kBalloonStarts.size(); ++i) {
        const BalloonStart &start = kBalloonStarts[i];
        const QSize size(toPixels(start.width), toPixels(start.height));
        // Created after the labels, so as later siblings the sprites stack above the numbers.
        sprites_[i] = new BaselineSprite(
            baselineBalloonImage(size), [this, i] { pop(static_cast<int>(i)); }, this);
        sprites_[i]->setGeometry(toPixels(start.left), toPixels(start.top), size.width(),
                                 size.height());
        positions_[i] = {start.left, start.top};
    }
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &BaselineWindow::step);
    timer_.start();
}

void BaselineWindow::step()
{
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        positions_[i].topTwips -= kStepTwips;
        // A top of 100 twips becomes 0 here and counts as an escape. sendToBottom() rewrites the
        // stored position, so the move below uses the new place.
        if (positions_[i].topTwips <= 0) {
            sendToBottom(static_cast<int>(i));
            count(-10, -1);
        }
        sprites_[i]->move(toPixels(positions_[i].leftTwips), toPixels(positions_[i].topTwips));
    }
}

void BaselineWindow::sendToBottom(int index)
{
    const QRect outer = frameGeometry();
    // bounded() leaves out its upper limit, so the + 1 lets the left edge reach the full outer
    // width.
    moveTo(index, QRandomGenerator::global()->bounded(outer.width() * kTwipsPerPixel + 1),
           outer.height() * kTwipsPerPixel);
}

void BaselineWindow::moveTo(int index, int leftTwips, int topTwips)
{
    positions_[static_cast<std::size_t>(index)] = {leftTwips, topTwips};
    sprites_[static_cast<std::size_t>(index)]->move(toPixels(leftTwips), toPixels(topTwips));
}

void BaselineWindow::showBurst(int index)
{
    BaselineSprite &shown = sprite(index);
    shown.setImage(pictures_.load(files_.burst(), shown.size()));
}

void BaselineWindow::endBurst(int index)
{
    BaselineSprite &shown = sprite(index);
    shown.setImage(pictures_.load(files_.balloon(), shown.size()));
    sendToBottom(index);
    count(10, 0);
}

void BaselineWindow::count(int points, int lives)
{
    points_ += points;
    livesLeft_ += lives;
    score_->setText(QString::number(points_));
    lives_->setText(QString::number(livesLeft_));
}

void BaselineWindow::pop(int index)
{
    showBurst(index);
    // With this as context, Qt drops the call if the window is destroyed first. About three 55 ms
    // ticks fit into the 200 ms.
    QTimer::singleShot(kBurstMs, this, [this, index] { endBurst(index); });
}

} // namespace nubario::bench
