// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "announcer.h"
#include "drill.h"
#include "drillstate.h"
#include "introanimation.h"
#include "randomsource.h"
#include "timedtest.h"

#include <QTimer>
#include <QWidget>
#include <memory>

class Form;

// The window 四則計算: owns the form, the drill state and the two timers, and hands every press
// and tick to its handler.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    // `random` may be null for the clock-seeded source; tests pass a scripted one.
    explicit MainWindow(std::unique_ptr<RandomSource> random = nullptr, QWidget *parent = nullptr);
    ~MainWindow() override;

    Form &form() { return *m_form; }
    const DrillState &state() const { return m_state; }
    DrillState &state() { return m_state; }
    Drill &drill() { return m_drill; }
    TimedTest &timedTest() { return m_timedTest; }
    IntroAnimation &intro() { return m_intro; }
    Announcer &announcer() { return *m_announcer; }
    QTimer &introTimer() { return m_timer1; }
    QTimer &countdownTimer() { return m_timer2; }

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
    void load();
    void dispatch(Control control, int index);
    void handle(Control control, int index);

    DrillState m_state;
    std::unique_ptr<RandomSource> m_random;
    QWidget *m_client;
    Form *m_form;
    QTimer m_timer1;
    QTimer m_timer2;
    Drill m_drill;
    TimedTest m_timedTest;
    IntroAnimation m_intro;
    Announcer *m_announcer;
    bool m_placed = false;
};
