// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The window opens at a fixed place, made for a screen larger than many a school laptop's or a
// dense screen's usable area: there it is moved onto the screen, so that every control can be
// reached.
namespace WindowPlacement {

// Where the top-left corner of a window's `frame` goes so that the whole frame lies inside
// `area`: moved just enough, each direction on its own. In a direction where the frame is
// larger than the area, it starts at the area's left or top edge, keeping the title bar and
// the upper-left controls on the screen. A frame that fits stays where it is.
QPoint fitted(const QRect &frame, const QRect &area);

// Moves `window`, whose native window exists but is not yet on the screen, onto the available
// area of its screen (the taskbar and panels excluded), its frame included as far as the
// platform knows it.
void keepOnScreen(QWidget *window);

// The scale at which a window of `client` units, with a frame of `frame` device pixels around
// it, lies whole inside an `area` of device pixels: `scale` itself where the window fits at it;
// otherwise the largest quarter step below it at which it fits (1.75, 1.5, 1.25: the steps a
// desktop offers), and 1 where none does. A scale of 1 or below is kept as it is.
qreal fittingScale(const QSize &client, const QMargins &frame, const QSize &area, qreal scale);

// Before `window` is first shown, and before any other window exists: where the window at its
// screen's scale, with its frame as far as the platform knows it before showing, would not fit
// the screen's available area, every window of the program takes the fitting scale instead.
// The pictures then come from the next larger rendering, reduced, as on a desktop at that scale.
void fitScaleToScreen(QWidget *window);

} // namespace WindowPlacement
