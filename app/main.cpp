#include "mainwindow.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {

// Without a display Qt would abort with a message about platform plugins; say it plainly.
bool displayAvailable()
{
    const auto isSet = [](const char *name) {
        const char *value = std::getenv(name);
        return value && *value;
    };
    return isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char *argv[])
{
    if (!displayAvailable()) {
        std::fputs("shisoku-keisan: no graphical display found (neither DISPLAY nor "
                   "WAYLAND_DISPLAY is set), so the window cannot be opened.\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    MainWindow::describeApplication();

    MainWindow window;
    window.show();
    return QApplication::exec();
}
