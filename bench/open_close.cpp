// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the real window as app/main.cpp does, lets the event loop run for a while (1.5 s by
// default, or the milliseconds given as the first argument) and closes it: the whole life of a
// short session, for tools/valgrind-startup.

#include "mainwindow.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    MainWindow::describeApplication();

    const int lifetimeMs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1500;
    MainWindow window;
    window.show();
    QTimer::singleShot(lifetimeMs, &window, &QWidget::close);
    return QApplication::exec();
}
