// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board.h"
#include "control.h"
#include "drill.h"
#include "drillstate.h"
#include "introanimation.h"
#include "metronome.h"
#include "timedtest.h"

#include <string>

class RandomSource;

// One learner's run of the program, from the window's first state to its closing: the board, the
// drill state, the two timers' schedules and the three parts that act on them, reached through
// what a front end delivers (presses and alarms, each with the time on the front end's monotonic
// clock). Each call runs to completion, reports every change of the board through
// board().changed, and returns what a screen reader should say about it, so every front end
// shows and says the same.
class Session
{
public:
    // The front end's alarms wake introTick() and countdownTick().
    Session(Alarm &introAlarm, Alarm &countdownAlarm, RandomSource &random);

    // The window's first state: both timers started as the window is created, then the operation
    // menu, random operands, no test, no way back and the countdown stopped.
    void load(Milliseconds now);

    // A press of a button; one that is not shown, and labels and pictures, do nothing.
    std::string press(Control control, int index, Milliseconds now);
    // The intro alarm woke: the frames that fell due; the opening is seen, not said.
    void introTick(Milliseconds now);
    // The countdown alarm woke: the seconds that fell due.
    std::string countdownTick(Milliseconds now);

    // Whether the calls above work out what to say; a front end with no screen reader
    // listening saves the reading of the board.
    void setNarrating(bool narrating) { m_narrating = narrating; }

    Board &board() { return m_board; }
    const Board &board() const { return m_board; }
    const Metronome &introTimer() const { return m_introTimer; }
    const Metronome &countdownTimer() const { return m_countdownTimer; }
    const DrillState &state() const { return m_state; }
    DrillState &state() { return m_state; }
    Drill &drill() { return m_drill; }
    TimedTest &timedTest() { return m_timedTest; }
    IntroAnimation &intro() { return m_intro; }

private:
    void handle(Control control, int index, Milliseconds now);
    template<typename Change>
    std::string narrated(Change &&change, bool posesProblem);

    Board m_board;
    Metronome m_introTimer;
    Metronome m_countdownTimer;
    DrillState m_state;
    Drill m_drill;
    TimedTest m_timedTest;
    IntroAnimation m_intro;
    bool m_narrating = true;
};
