// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formboard.h"
#include "randomsource.h"
#include "session.h"

#include <QTimer>
#include <QWidget>
#include <memory>

class Announcer;
class Form;

// The window 四則計算: the form on its client area, the drill's session over it, the two timers,
// and the announcer that tells a screen reader what each press and tick changed.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    // `random` may be null for the clock-seeded source; tests pass a scripted one.
    explicit MainWindow(std::unique_ptr<RandomSource> random = nullptr, QWidget *parent = nullptr);
    ~MainWindow() override;

    Form &form() { return *m_form; }
    const Board &board() const { return m_board; }
    Session &session() { return m_session; }
    const DrillState &state() const { return m_session.state(); }
    DrillState &state() { return m_session.state(); }
    Drill &drill() { return m_session.drill(); }
    TimedTest &timedTest() { return m_session.timedTest(); }
    IntroAnimation &intro() { return m_session.intro(); }
    Announcer &announcer() { return *m_announcer; }
    QTimer &introTimer() { return m_introTimer; }
    QTimer &countdownTimer() { return m_countdownTimer; }

    // The countdown's tick, as the timer delivers it.
    void countdownTick();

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
    FormBoard m_board;
    QTimer m_introTimer;
    QTimer m_countdownTimer;
    TimerTicker m_introTicker{m_introTimer};
    TimerTicker m_countdownTicker{m_countdownTimer};
    Session m_session;
    Announcer *m_announcer;
    bool m_placed = false;
};
