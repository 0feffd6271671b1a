// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// Tells a screen reader, unasked, what the drill's session says a press or tick changed on the
// board. Screen readers speak the showing of a notification at once, while they stay
// silent about changed captions and shown pictures; so each message is a fresh notification
// object in the window's accessibility tree. It has no widget: nothing appears on screen and
// nothing takes the focus.
class Announcer : public QObject
{
    Q_OBJECT
public:
    // `window` is the top-level widget whose accessibility tree holds the notifications.
    explicit Announcer(QWidget *window);
    ~Announcer() override;

    // Shows a notification with `text`, replacing the previous one; an empty text says nothing.
    void announce(const QString &text);

    // The notification now in the tree, or null before the first message.
    QObject *current() const { return m_current; }

private:
    QWidget *m_window;
    QPointer<QObject> m_current;
};
