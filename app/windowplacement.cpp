// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowplacement.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// The start of a span of `length` at `start` moved into the span [`first`, `first` + `room`).
int fittedStart(int start, int length, int first, int room)
{
    if (length > room || start < first)
        return first;
    return std::min(start, first + room - length);
}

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
    const QRect frame = client.marginsAdded(handle ? handle->frameMargins() : QMargins());
    const QPoint topLeft = fitted(frame, screen->availableGeometry());
    if (topLeft != frame.topLeft())
        window->setGeometry(client.translated(topLeft - frame.topLeft()));
}
