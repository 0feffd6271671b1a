// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr char Program[] = "shisoku-keisan";

// Factors outside this range leave the 679 x 446 window unreadably small or larger than any screen.
constexpr double SmallestScale = 0.25;
constexpr double LargestScale = 8;

struct HeldMessage {
    QtMsgType type;
    QString text;
};
QList<HeldMessage> heldMessages;
QString platformArgument;
QString displayArgument;

QString describeCause()
{
    // The xcb plugin says which display it tried; that is the one to name.
    static const QRegularExpression noDisplay(QStringLiteral("could not connect to display ?(\\S*)"));
    for (const HeldMessage &held : std::as_const(heldMessages)) {
        const QRegularExpressionMatch match = noDisplay.match(held.text);
        if (!match.hasMatch())
            continue;
        const QString tried = match.captured(1);
        const QString environment = qEnvironmentVariable("DISPLAY");
        QString where;
        if (!displayArgument.isEmpty())
            where = QStringLiteral("-display %1").arg(displayArgument);
        else if (tried.isEmpty() && environment.isEmpty())
            where = QStringLiteral("DISPLAY is not set");
        else
            where = QStringLiteral("DISPLAY is %1").arg(environment.isEmpty() ? tried : environment);
        return QStringLiteral("no graphical display could be reached (%1)").arg(where);
    }
    QString platform = platformArgument;
    if (platform.isEmpty())
        platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platform.isEmpty())
        platform = QStringLiteral("xcb");
    return QStringLiteral("the Qt platform plugin \"%1\" could not be started").arg(platform);
}

// Without a usable platform Qt would print its plugin messages and abort; name the cause first,
// keep Qt's own lines beneath it, and exit with a failure status.
void whileConnecting(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtFatalMsg) {
        heldMessages.append({type, message});
        return;
    }
    QByteArray text = QStringLiteral("%1: %2, so the window cannot be opened.\n")
                          .arg(QLatin1String(Program), describeCause())
                          .toLocal8Bit();
    QStringList qtLines;
    for (const HeldMessage &held : std::as_const(heldMessages))
        qtLines << held.text;
    // Of the fatal text only the list of plugins helps; "reinstalling" would not.
    for (const QString &line : message.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("Available platform plugins")))
            qtLines << line;
    }
    for (const QString &line : std::as_const(qtLines))
        text += ("  Qt: " + line.trimmed() + u'\n').toLocal8Bit();
    std::fputs(text.constData(), stderr);
    std::_Exit(1);
}

QString argumentAfter(int argc, char *argv[], const char *option)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], option) == 0 || (argv[i][0] == '-' && qstrcmp(argv[i] + 1, option) == 0))
            return QString::fromLocal8Bit(argv[i + 1]);
    }
    return {};
}

// The X11 DestroyNotify event, as laid out on the wire.
struct DestroyNotify {
    quint8 responseType;
    quint8 pad;
    quint16 sequence;
    quint32 event;
    quint32 window;
};
constexpr quint8 DestroyNotifyType = 17;

class DestroyWatch final : public QAbstractNativeEventFilter
{
public:
    explicit DestroyWatch(QWidget *window)
        : m_window(window)
    {
    }
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const DestroyNotify *>(message);
        if ((event->responseType & 0x7f) != DestroyNotifyType || event->window != m_window->winId())
            return false;
        // The window is gone and cannot be given back; end as a close would, without touching it.
        std::fflush(nullptr);
        std::_Exit(0);
    }

private:
    QWidget *m_window;
};

} // namespace

void Startup::dropUnusableScaleFactor()
{
    const QByteArray value = qgetenv("QT_SCALE_FACTOR");
    if (value.isEmpty())
        return;
    bool ok = false;
    const double factor = value.toDouble(&ok);
    if (ok && std::isfinite(factor) && factor >= SmallestScale && factor <= LargestScale)
        return;
    std::fprintf(stderr, "%s: QT_SCALE_FACTOR=%s is ignored; a usable factor lies between %g and %g.\n",
                 Program, value.constData(), SmallestScale, LargestScale);
    qunsetenv("QT_SCALE_FACTOR");
}

void Startup::beginConnecting(int argc, char *argv[])
{
    platformArgument = argumentAfter(argc, argv, "-platform");
    displayArgument = argumentAfter(argc, argv, "-display");
    qInstallMessageHandler(whileConnecting);
}

void Startup::endConnecting()
{
    qInstallMessageHandler(nullptr);
    for (const HeldMessage &held : std::as_const(heldMessages))
        qt_message_output(held.type, QMessageLogContext(), held.text);
    heldMessages.clear();
}

void Startup::quitWhenDestroyedFromOutside(QWidget *window)
{
    static DestroyWatch watch(window);
    QCoreApplication::instance()->installNativeEventFilter(&watch);
}
