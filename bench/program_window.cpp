// The real window started as app/main.cpp starts it, with the first-paint probe attached.

#include "firstpaint.h"
#include "formdefinition.h"
#include "mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("shisoku-keisan"));
    QApplication::setApplicationDisplayName(QString::fromUtf8(FormDefinition::WindowTitle));
    QApplication::setDesktopFileName(QStringLiteral("shisoku-keisan"));

    MainWindow window;
    FirstPaintProbe probe(&window);
    window.show();
    probe.watch();
    return QApplication::exec();
}
