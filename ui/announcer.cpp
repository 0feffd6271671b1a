// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcer.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QWidget>

namespace {

// One message: an object whose only business is to be shown once with its text.
class Notification final : public QObject
{
public:
    Notification(const QString &text, QObject *parent)
        : QObject(parent)
        , text(text)
    {
    }
    const QString text;
    bool shown = true;
};

class NotificationAccessible final : public QAccessibleObject
{
public:
    NotificationAccessible(Notification *notification, QWidget *window)
        : QAccessibleObject(notification)
        , m_window(window)
    {
    }

    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_window); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? notification()->text : QString();
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !notification()->shown;
        return s;
    }

private:
    Notification *notification() const { return static_cast<Notification *>(object()); }
    QWidget *m_window;
};

void send(QObject *object, QAccessible::Event type)
{
    QAccessibleEvent event(object, type);
    QAccessible::updateAccessibility(&event);
}

} // namespace

Announcer::Announcer(QWidget *window)
    : QObject(window)
    , m_window(window)
{
}

Announcer::~Announcer() = default;

void Announcer::announce(const QString &text)
{
    if (text.isEmpty())
        return;
    // The previous message leaves the tree before the next one arrives, so that a screen
    // reader meets each message once and never an outdated one.
    if (auto *previous = static_cast<Notification *>(m_current.data())) {
        previous->shown = false;
        send(previous, QAccessible::ObjectHide);
        send(previous, QAccessible::ObjectDestroyed);
        delete previous;
    }
    auto *notification = new Notification(text, this);
    QAccessible::registerAccessibleInterface(new NotificationAccessible(notification, m_window));
    m_current = notification;
    send(notification, QAccessible::ObjectCreated);
    send(notification, QAccessible::ObjectShow);
#ifdef Q_OS_WIN
    // Qt's UI Automation bridge passes none of those events on. A change of an object's value to
    // a text it raises as a UI Automation notification event (Windows 10 1709 and later), which
    // Narrator and NVDA speak at once.
    QAccessibleValueChangeEvent spoken(notification, text);
    QAccessible::updateAccessibility(&spoken);
#endif
}
