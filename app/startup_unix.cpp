// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up on Linux and other X11 systems: causes named in terms of DISPLAY and the xcb plugin,
// advice in terms of Debian packages, and the window's end when another X client destroys it.

#include "startup.h"
#include "startupplatform.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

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

const char Startup::Platform::DefaultPlugin[] = "xcb";

QString Startup::Platform::describeOwnCause(const QStringList &qtMessages, const QString &displayArgument)
{
    // The xcb plugin says which display it tried; that is the one to name.
    static const QRegularExpression noDisplay(QStringLiteral("could not connect to display ?(\\S*)"));
    for (const QString &text : qtMessages) {
        const QRegularExpressionMatch match = noDisplay.match(text);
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
    return {};
}

void Startup::Platform::beginConnecting()
{
}

void Startup::Platform::endConnecting()
{
}

void Startup::Platform::showCannotStart(const QString &, const QStringList &)
{
    // A program started from a desktop menu has its standard error in the session's log; the
    // desktop itself reports a program that ends at once.
}

void Startup::Platform::addShippedFont()
{
    // The package depends on fonts-ipafont-gothic; the system's fontconfig finds it.
}

void Startup::Platform::tellNoJapaneseFont()
{
    std::fputs("shisoku-keisan: no installed font can show Japanese, so the captions show as boxes; "
               "install the package fonts-ipafont-gothic.\n",
               stderr);
}

void Startup::quitWhenDestroyedFromOutside(QWidget *window)
{
    static DestroyWatch watch(window);
    QCoreApplication::instance()->installNativeEventFilter(&watch);
}
