// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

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

} // namespace WindowPlacement
