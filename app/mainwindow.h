// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "randomsource.h"
#include "session.h"
#include "timeralarm.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class Announcer;
class Form;

// The window 四則計算: the drill's session, the form on the client area that draws the session's
// board, the two timers that wake the session, and the announcer that tells a screen reader what
// each press and tick changed.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    // A monotonic clock in milliseconds.
    using Clock = std::function<Milliseconds()>;

    // `random` may be null for the clock-seeded source, `clock` for a steady clock started with
    // the window; tests pass a scripted source and, where time is what they step, a clock.
    explicit MainWindow(std::unique_ptr<RandomSource> random = nullptr, Clock clock = nullptr,
                        QWidget *parent = nullptr);
    ~MainWindow() override;

    Form &form() { return *m_form; }
    Session &session() { return m_session; }
    const DrillState &state() const { return m_session.state(); }
    DrillState &state() { return m_session.state(); }
    Drill &drill() { return m_session.drill(); }
    TimedTest &timedTest() { return m_session.timedTest(); }
    IntroAnimation &intro() { return m_session.intro(); }
    Announcer &announcer() { return *m_announcer; }
    QTimer &introTimer() { return m_introTimer; }
    QTimer &countdownTimer() { return m_countdownTimer; }

    // The countdown timer's wake-up, as the timer delivers it.
    void countdownTick();
    // Milliseconds on the window's monotonic clock, as the session's calls carry them.
    Milliseconds now() const { return m_clock(); }

    // Names the program to the desktop, once, before the window is created.
    static void describeApplication();

    // Screen position of the client area's top-left corner when the window opens, unless that
    // would leave part of the window off the screen.
    QPoint openingPosition() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void dispatch(Control control, int index);

    std::unique_ptr<RandomSource> m_random;
    QWidget *m_client;
    Form *m_form;
    QElapsedTimer m_started;
    Clock m_clock;
    QTimer m_introTimer;
    QTimer m_countdownTimer;
    TimerAlarm m_introAlarm{m_introTimer};
    TimerAlarm m_countdownAlarm{m_countdownTimer};
    Session m_session;
    Announcer *m_announcer;
    bool m_placed = false;
};
