// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "bench/baseline/baseline_credits.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include <array>
#include <memory>

namespace nubario::bench {

namespace {

// Fills a full-screen window with labels from a fixed table, then lets a single-shot timer take it
// down and hand control to the caller's callback. The function itself returns at once, so the
// event loop must be running for the rest to happen.
constexpr int kCreditsMs = 10000;

struct Line {
    const char *text;
    int x, y, width, height, pixels;
    bool bold;
};

constexpr std::array<Line, 5> kLines{{
    {"  BIENVENIDOS A MI PROYECTO:", 0, 16, 377, 33, 21, true},
    {"*NOMBRE:EQUIPO NUBARIO", 8, 88, 353, 25, 19, false},
    {"*HINCHA:DEPORTIVO NUBES", 8, 152, 369, 33, 19, false},
    {"*PROFESOR DE MOD 2:DR. CIRRO", 8, 224, 361, 25, 19, false},
    {"*NOMBRE DEL PROYECTO:NUBARIO", 8, 288, 369, 33, 19, false},
}};

} // namespace

void showBaselineCredits(std::function<void()> then)
{
    auto *credits = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
    credits->setWindowTitle(QStringLiteral(" "));
    for (const Line &line : kLines) {
        // The window is the parent, so it owns the labels and deletes them with itself.
        auto *label = new QLabel(QString::fromLatin1(line.text), credits);
        QFont font(QStringLiteral("Comic Sans MS"));
        font.setPixelSize(line.pixels);
        font.setBold(line.bold);
        label->setFont(font);
        label->setAutoFillBackground(true);
        label->setGeometry(line.x, line.y, line.width, line.height);
    }
    credits->setGeometry(QGuiApplication::primaryScreen()->geometry());
    credits->showFullScreen();
    // With the window as context, the timer is dropped if the window is destroyed early, and
    // `then` is not called.
    QTimer::singleShot(kCreditsMs, credits, [credits, then = std::move(then)] {
        credits->hide();
        credits->deleteLater();
        then();
    });
}

} // namespace nubario::bench
