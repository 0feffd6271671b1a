#include "mainwindow.h"

#include <QApplication>
#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace {

// Qt's complaints while it connects to the display, held back until we know whether it worked.
struct HeldMessage {
    QtMsgType type;
    QString text;
};
QList<HeldMessage> heldMessages;

// Without a reachable display Qt would print several lines about platform plugins and abort;
// say plainly what is wrong instead, and exit with a failure status.
void whileConnecting(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtFatalMsg) {
        heldMessages.append({type, message});
        return;
    }
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray where = display.isEmpty() ? QByteArrayLiteral("DISPLAY is not set")
                                               : "DISPLAY is " + display;
    std::fprintf(stderr,
                 "shisoku-keisan: no graphical display could be reached (%s), so the window "
                 "cannot be opened.\n",
                 where.constData());
    std::_Exit(1);
}

} // namespace

int main(int argc, char *argv[])
{
    const QtMessageHandler defaultHandler = qInstallMessageHandler(whileConnecting);
    QApplication app(argc, argv);
    qInstallMessageHandler(defaultHandler);
    for (const HeldMessage &held : std::as_const(heldMessages))
        qt_message_output(held.type, QMessageLogContext(), held.text);
    heldMessages.clear();

    MainWindow::describeApplication();
    MainWindow window;
    window.show();
    return QApplication::exec();
}
