// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>

namespace Pictures {
// The picture compiled into the program under `name` (e.g. "digit7") at its natural size,
// decoded once and shared by every box that shows it.
QPixmap get(const char *name);

// The same picture drawn `scale` times larger (1, 2 or 3), its device pixel ratio set to `scale`
// so that it keeps the natural size in window units.
QPixmap rendering(const char *name, int scale);

// What a box shows on a screen with `ratio` device pixels to the window's pixel: at 1, 2 and 3
// the rendering drawn for it, one pixel to one device pixel; between them the next larger
// rendering reduced with smooth filtering, never a smaller one enlarged (beyond 3, where nothing
// larger is drawn, the painter enlarges the 3x rendering).
QPixmap forDevicePixelRatio(const char *name, qreal ratio);

// The program's icon in every size it is drawn at (32, 64, 128 and 256 pixels), so that docks
// and switchers on dense screens pick a sharp one. Each size is read when first asked for.
QIcon appIcon();
} // namespace Pictures
