// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <algorithm>
#include <cmath>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

namespace {

// The start of a span of `length` at `start` moved into the span [`first`, `first` + `room`).
int fittedStart(int start, int length, int first, int room)
{
    if (length > room || start < first)
        return first;
    return std::min(start, first + room - length);
}

// Whether `client` units at `scale`, framed, lie inside `area`; a device pixel that the window
// covers only in part counts as covered.
bool fits(const QSize &client, const QMargins &frame, const QSize &area, qreal scale)
{
    const auto covered = [scale](int units) { return int(std::ceil(units * scale - 1e-9)); };
    return covered(client.width()) + frame.left() + frame.right() <= area.width()
           && covered(client.height()) + frame.top() + frame.bottom() <= area.height();
}

constexpr qreal ScaleStep = 0.25;

} // namespace

QPoint WindowPlacement::fitted(const QRect &frame, const QRect &area)
{
    return {fittedStart(frame.left(), frame.width(), area.left(), area.width()),
            fittedStart(frame.top(), frame.height(), area.top(), area.height())};
}

void WindowPlacement::keepOnScreen(QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    const QScreen *screen = handle ? handle->screen() : window->screen();
    if (!screen)
        return;
    // Before the window is first shown only some platforms know its frame: Windows does, while
    // on X11 the window manager adds its frame once the window is mapped.
    const QRect client = window->geometry();
    if (!handle || !handle->handle() || !screen->handle()) {
        const QRect frame = client.marginsAdded(handle ? handle->frameMargins() : QMargins());
        const QPoint topLeft = fitted(frame, screen->availableGeometry());
        if (topLeft != frame.topLeft())
            window->setGeometry(client.translated(topLeft - frame.topLeft()));
        return;
    }
    // In the screen's own pixels: at a scale such as 1.5 the window's units do not fall on whole
    // pixels, and a place worked out in units could leave the window a pixel into a panel.
    const QRect nativeClient = QHighDpi::toNativeWindowGeometry(client, handle);
    const QRect nativeFrame = nativeClient.marginsAdded(handle->handle()->frameMargins());
    const QRect area = screen->handle()->availableGeometry();
    const QPoint topLeft = fitted(nativeFrame, area);
    if (topLeft == nativeFrame.topLeft())
        return;
    // Back to units, in each direction where the window moves: the nearest place that Qt,
    // rounding to pixels as it maps units to the screen, puts no further than the edge the
    // window was moved to.
    const qreal factor = QHighDpiScaling::factor(handle);
    const QPoint origin = screen->handle()->geometry().topLeft();
    const auto toUnits = [factor](int frameStart, int nativeStart, int unitsStart, int first, int origin, int margin) {
        if (frameStart == nativeStart)
            return unitsStart;
        const int pixels = frameStart + margin;
        const auto toPixels = [factor, origin](int units) { return qRound((units - origin) * factor) + origin; };
        int units = qRound((pixels - origin) / factor) + origin;
        while (frameStart == first && toPixels(units) < pixels)
            ++units;
        while (frameStart != first && toPixels(units) > pixels)
            --units;
        return units;
    };
    const QPoint place(toUnits(topLeft.x(), nativeFrame.x(), client.x(), area.left(), origin.x(),
                               nativeClient.x() - nativeFrame.x()),
                       toUnits(topLeft.y(), nativeFrame.y(), client.y(), area.top(), origin.y(),
                               nativeClient.y() - nativeFrame.y()));
    window->setGeometry(QRect(place, client.size()));
}

qreal WindowPlacement::fittingScale(const QSize &client, const QMargins &frame, const QSize &area, qreal scale)
{
    if (scale <= 1 || fits(client, frame, area, scale))
        return scale;
    // The steps strictly below `scale`, largest first.
    for (qreal step = std::ceil(scale / ScaleStep - 1) * ScaleStep; step > 1; step -= ScaleStep) {
        if (fits(client, frame, area, step))
            return step;
    }
    return 1;
}

void WindowPlacement::fitScaleToScreen(QWidget *window)
{
    QScreen *screen = window->screen();
    if (!screen || !screen->handle())
        return;
    const qreal scale = screen->devicePixelRatio();
    if (scale <= 1)
        return;
    // The frame the platform puts around a window of this kind, in device pixels, as far as it is
    // known before the window is shown: Windows knows it, while on X11 the window manager adds
    // it only once the window is mapped, so there a window made to ask (half a millisecond)
    // would learn nothing. The desktop draws the frame at its own scale, whatever ours.
    QMargins frame;
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QWindow probe(screen);
        probe.setFlags(window->windowFlags());
        probe.create();
        if (probe.handle())
            frame = probe.handle()->frameMargins();
    }
    const QSize area = screen->handle()->availableGeometry().size();
    const qreal fitting = fittingScale(window->size(), frame, area, scale);
    if (fitting == scale)
        return;
    // Our scale is the desktop's times QT_SCALE_FACTOR; only the second is ours to change.
    bool given = false;
    qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
    if (!given)
        factor = 1;
    QHighDpiScaling::setGlobalFactor(factor * fitting / scale);
}
