// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "bench/baseline/floor_window.h"

#include "bench/baseline/baseline_layout.h"
#include "bench/baseline/baseline_window.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRandomGenerator>

#include <cmath>

namespace nubario::bench {

// Draws three rising balloons and two numbers in one widget, without child widgets. Ticks and
// presses change the stored state and mark rectangles with update(); Qt then calls paintEvent(),
// which redraws what touches the marked region. moveTo() keeps a balloon's twips and its pixel
// rectangle in step, so later moves all go through it.
FloorWindow::FloorWindow()
{
    setWindowTitle(QStringLiteral("baseline"));
    setFixedSize(552, 378);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    numbers_.setPixelSize(24);
    numbers_.setBold(true);
    for (std::size_t i = 0; i < kBalloonStarts.size(); ++i) {
        const BalloonStart &start = kBalloonStarts[i];
        Balloon &balloon = balloons_[i];
        // The size comes first, because moveTo() shifts the rectangle without resizing it.
        balloon.rect = QRect(0, 0, toPixels(start.width), toPixels(start.height));
        balloon.image = baselineBalloonImage(balloon.rect.size());
        moveTo(balloon, start.left, start.top);
    }
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(BaselineWindow::kTickMs);
    connect(&timer_, &QTimer::timeout, this, &FloorWindow::step);
    timer_.start();
}

void FloorWindow::step()
{
    for (Balloon &balloon : balloons_) {
        moveTo(balloon, balloon.leftTwips, balloon.topTwips - BaselineWindow::kStepTwips);
        if (balloon.topTwips <= 0) {
            sendToBottom(balloon);
            count(-10, -1);
        }
    }
}

void FloorWindow::moveTo(Balloon &balloon, int leftTwips, int topTwips)
{
    balloon.leftTwips = leftTwips;
    balloon.topTwips = topTwips;
    // Marks the old place as well as the new one; otherwise the balloon's former pixels would stay
    // on the screen.
    update(balloon.rect);
    balloon.rect.moveTo(toPixels(leftTwips), toPixels(topTwips));
    update(balloon.rect);
}

void FloorWindow::sendToBottom(Balloon &balloon)
{
    const QRect outer = frameGeometry();
    moveTo(balloon, QRandomGenerator::global()->bounded(outer.width() * kTwipsPerPixel + 1),
           outer.height() * kTwipsPerPixel);
}

void FloorWindow::pop(std::size_t index)
{
    Balloon &balloon = balloons_[index];
    balloon.image = pictures_.load(files_.burst(), balloon.rect.size());
    // The picture changes while the rectangle stays put, so it is marked here. The change back is
    // marked by moveTo(), through sendToBottom().
    update(balloon.rect);
    QTimer::singleShot(BaselineWindow::kBurstMs, this, [this, index] {
        Balloon &shown = balloons_[index];
        shown.image = pictures_.load(files_.balloon(), shown.rect.size());
        sendToBottom(shown);
        count(10, 0);
    });
}

void FloorWindow::count(int points, int lives)
{
    points_ += points;
    lives_ += lives;
    update(kScoreRect);
    // A pop passes 0 lives, so it marks only the score.
    if (lives != 0) {
        update(kLivesRect);
    }
}

void FloorWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setFont(numbers_);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;
    if (event->region().intersects(kScoreRect)) {
        painter.drawText(kScoreRect, int(right), QString::number(points_));
    }
    if (event->region().intersects(kLivesRect)) {
        painter.drawText(kLivesRect, int(right), QString::number(lives_));
    }
    // Painted after the numbers and in index order, so balloons cover the numbers and later
    // balloons cover earlier ones.
    for (const Balloon &balloon : balloons_) {
        if (event->region().intersects(balloon.rect)) {
            painter.drawImage(balloon.rect, balloon.image);
        }
    }
}

void FloorWindow::mousePressEvent(QMouseEvent *event)
{
    // Runs 2, 1, 0, the reverse of the painting order, so where balloons overlap the press pops
    // the one on top.
    for (std::size_t index = balloons_.size(); index-- > 0;) {
        if (balloons_[index].rect.contains(event->position().toPoint())) {
            pop(index);
            return;
        }
    }
}

} // namespace nubario::bench
