// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real window started as app/main.cpp starts it, with the first-paint probe attached.

#include "firstpaint.h"
#include "mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    MainWindow::describeApplication();

    MainWindow window;
    FirstPaintProbe probe(&window);
    window.show();
    probe.watch();
    return QApplication::exec();
}
