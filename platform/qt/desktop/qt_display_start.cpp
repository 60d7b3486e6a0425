// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/qt/desktop/qt_display_start.h"

#include "platform/qt/desktop/qt_core_x_box.h"
#include "platform/qt/desktop/qt_process_exit.h"

#include <QApplication>
#include <QByteArray>
#include <QRegularExpression>
#include <QScreen>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace nubario::platform {

namespace {

constexpr char kHowToGetOne[] =
    "Arranque el juego en una sesión de escritorio, o sin pantalla con: xvfb-run nubario";

// The platform plugins Qt named while it looked for one, in its order.
QStringList &triedPlatforms()
{
    static QStringList tried;
    return tried;
}

QtMessageHandler &previousHandler()
{
    static QtMessageHandler previous = nullptr;
    return previous;
}

QString variable(const char *name)
{
    const QByteArray value = qgetenv(name);
    return value.isEmpty()
               ? QStringLiteral("%1 sin definir").arg(QLatin1String(name))
               : QStringLiteral("%1=%2").arg(QLatin1String(name), QString::fromLocal8Bit(value));
}

// A plugin with the variable that names its display.
QString attempt(const QString &plugin)
{
    if (plugin == QLatin1String("xcb")) {
        return QStringLiteral("xcb con ") + variable("DISPLAY");
    }
    if (plugin.startsWith(QLatin1String("wayland"))) {
        return plugin + QStringLiteral(" con ") + variable("WAYLAND_DISPLAY");
    }
    return plugin;
}

QString attempts()
{
    QStringList described;
    for (const QString &plugin : triedPlatforms()) {
        if (const QString one = attempt(plugin); !described.contains(one)) {
            described.append(one);
        }
    }
    if (described.isEmpty()) {
        described = {variable("DISPLAY"), variable("WAYLAND_DISPLAY")};
    }
    return described.join(QStringLiteral(" y "));
}

void say(const QString &line)
{
    std::fprintf(stderr, "nubario: %s. %s\n", line.toLocal8Bit().constData(), kHowToGetOne);
}

[[noreturn]] void refuse(const QString &line)
{
    say(line);
    exitAtOnce(EXIT_FAILURE);
}

// Passes Qt's messages on as they were, noting the plugins it tries; its
// fatal "no Qt platform plugin could be initialized" is answered in Spanish
// instead of the abort that would follow it.
void watchPlatformStart(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    static const QRegularExpression plugin(QStringLiteral("Qt platform plugin \"([^\"]+)\""));
    if (const QRegularExpressionMatch named = plugin.match(message); named.hasMatch()) {
        triedPlatforms().append(named.captured(1));
    }
    if (type == QtFatalMsg) {
        refuse(QStringLiteral("no se puede abrir ninguna pantalla: se probó ") + attempts());
    }
    if (QtMessageHandler previous = previousHandler()) {
        previous(type, context, message);
    }
}

// Whether Qt's X11 backing store can paint at the screen's depth: at 8 bits
// it has no image format and paints nothing ("Paint device returned engine
// == 0"); at 16 and 24 it paints (tests/qt/display-start). Read from the
// screen rather than by a probe window, so that no window comes and goes
// before the game's first one, for a window manager to see.
// The other platforms' stores are images of Qt's own choosing.
bool windowsCanBePainted()
{
    constexpr int kLeastPaintedDepth = 15;
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return true;
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen != nullptr && screen->depth() >= kLeastPaintedDepth;
}

} // namespace

std::unique_ptr<QApplication> openDisplay(int &argc, char **argv)
{
    previousHandler() = qInstallMessageHandler(watchPlatformStart);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previousHandler());
    const bool paints = windowsCanBePainted();
    if (!paints) {
        // Qt can open no box here either: the X server draws this one.
        const QScreen *screen = QGuiApplication::primaryScreen();
        const int depth = screen != nullptr ? screen->depth() : 0;
        say(QStringLiteral("no se puede dibujar en la pantalla: %1 tiene %2 bits de color, y las "
                           "ventanas quedarían negras; hace falta una de 24 bits")
                .arg(attempt(QGuiApplication::platformName()))
                .arg(depth));
        const auto latin1 = [](const QString &text) { return text.toLatin1().toStdString(); };
        showCoreXBox(
            qgetenv("DISPLAY").toStdString(), "nubario",
            {latin1(QStringLiteral("Esta pantalla tiene %1 bits de color: el juego no puede")
                        .arg(depth)),
             latin1(QStringLiteral("dibujar en ella, y sus ventanas quedarían negras.")),
             latin1(QStringLiteral("Hace falta una pantalla de 24 bits.")), "",
             latin1(QStringLiteral("Pulse una tecla o haga clic aquí para cerrar."))});
        exitAtOnce(EXIT_FAILURE);
    }
    return application;
}

} // namespace nubario::platform
