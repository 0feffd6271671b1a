// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for start-up time and memory: an empty Qt Widgets window with the client size of
// 四則計算, timed by the same probe as the real window.

#include "firstpaint.h"
#include "layout.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    const auto toPixels = [&](int twips) { return qRound(twips * window.logicalDpiX() / 1440.0); };
    window.resize(toPixels(Layout::ClientWidth), toPixels(Layout::ClientHeight));
    FirstPaintProbe probe(&window);
    window.show();
    probe.watch();
    return QApplication::exec();
}
