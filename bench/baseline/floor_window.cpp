// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "bench/baseline/floor_window.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRandomGenerator>

#include <cmath>

namespace nubario::bench {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kTickMs = 55;
constexpr int kStepTwips = 100;
constexpr int kBurstMs = 200;
const QRect kScore(8, 328, 81, 33);
const QRect kLives(448, 328, 81, 33);

struct Start {
    int left, top, width, height; // twips
};

constexpr std::array<Start, 3> kStarts{{
    {2160, 3600, 735, 495},
    {5160, 3000, 615, 495},
    {120, 2280, 615, 495},
}};

int toPixels(int twips)
{
    return static_cast<int>(std::lround(twips / static_cast<double>(kTwipsPerPixel)));
}

} // namespace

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
    for (std::size_t i = 0; i < kStarts.size(); ++i) {
        const Start &start = kStarts[i];
        Balloon &balloon = balloons_[i];
        balloon.rect = QRect(0, 0, toPixels(start.width), toPixels(start.height));
        balloon.image = baselineBalloonImage(balloon.rect.size());
        moveTo(balloon, start.left, start.top);
    }
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &FloorWindow::step);
    timer_.start();
}

void FloorWindow::step()
{
    for (Balloon &balloon : balloons_) {
        moveTo(balloon, balloon.leftTwips, balloon.topTwips - kStepTwips);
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
    balloon.image = loadBaselinePicture(files_.burst(), balloon.rect.size());
    update(balloon.rect);
    QTimer::singleShot(kBurstMs, this, [this, index] {
        Balloon &shown = balloons_[index];
        shown.image = loadBaselinePicture(files_.balloon(), shown.rect.size());
        sendToBottom(shown);
        count(10, 0);
    });
}

void FloorWindow::count(int points, int lives)
{
    points_ += points;
    lives_ += lives;
    update(kScore);
    if (lives != 0) {
        update(kLives);
    }
}

void FloorWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setFont(numbers_);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;
    if (event->region().intersects(kScore)) {
        painter.drawText(kScore, int(right), QString::number(points_));
    }
    if (event->region().intersects(kLives)) {
        painter.drawText(kLives, int(right), QString::number(lives_));
    }
    for (const Balloon &balloon : balloons_) {
        if (event->region().intersects(balloon.rect)) {
            painter.drawImage(balloon.rect, balloon.image);
        }
    }
}

void FloorWindow::mousePressEvent(QMouseEvent *event)
{
    for (std::size_t index = balloons_.size(); index-- > 0;) {
        if (balloons_[index].rect.contains(event->position().toPoint())) {
            pop(index);
            return;
        }
    }
}

} // namespace nubario::bench
