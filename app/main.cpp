// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow.h"
#include "startup.h"
#include "windowplacement.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    Startup::dropUnusableScaleFactor();
    Startup::beginConnecting(argc, argv);
    QApplication app(argc, argv);
    Startup::endConnecting();

    MainWindow::describeApplication();
    Startup::provideJapaneseFont();
    MainWindow window;
    WindowPlacement::fitScaleToScreen(&window); // on a screen too small for it, a smaller scale
    window.show();
#ifndef Q_OS_WIN
    Startup::quitWhenDestroyedFromOutside(&window);
#endif
    return QApplication::exec();
}
