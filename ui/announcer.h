// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QString>

class Form;
class QWidget;

// What the board shows, read the way a child would say it. Empty texts for what is not shown.
struct BoardReading {
    explicit BoardReading(const Form &form);

    QString problem; // "7 たす 5 は"
    QString mark; // the mark the learner sees: the cross lies over the ring when both are shown
    QString rightAnswer; // the revealed right answer, "12"
    bool scoreShown = false;
    QString correct, wrong, score; // the captions of the three score labels
    bool countdownShown = false;
    QString countdown;
    bool testButtonShown = false;
    QString selector;
};

// Tells a screen reader, unasked, what a press or tick changed on the board: the problem when
// one is posed, the mark with the right answer and the score after an answer, the start and end
// of the test. Screen readers speak the showing of a notification at once, while they stay
// silent about changed captions and shown pictures; so each message is a fresh notification
// object in the window's accessibility tree. It has no widget: nothing appears on screen and
// nothing takes the focus.
class Announcer : public QObject
{
    Q_OBJECT
public:
    // `window` is the top-level widget whose accessibility tree holds the notifications.
    Announcer(const Form &form, QWidget *window);
    ~Announcer() override;

    // Runs `handler` and announces what it changed; `posesProblem` for the presses that always
    // pose a problem, which must be heard even when it reads like the previous one. Without a
    // screen reader listening it only runs the handler.
    template<typename Handler>
    void narrate(Handler &&handler, bool posesProblem = false)
    {
        if (!QAccessible::isActive())
            return handler();
        const BoardReading before(m_form);
        handler();
        announce(message(before, BoardReading(m_form), posesProblem));
    }

    // Shows a notification with `text`, replacing the previous one; an empty text says nothing.
    void announce(const QString &text);

    // The notification now in the tree, or null before the first message.
    QObject *current() const { return m_current; }

    // What to say after a change from `before` to `after`; empty when nothing worth saying changed.
    static QString message(const BoardReading &before, const BoardReading &after, bool posesProblem);

private:
    const Form &m_form;
    QWidget *m_window;
    QPointer<QObject> m_current;
};
