// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"
#include "drill.h"
#include "drillstate.h"
#include "introanimation.h"
#include "timedtest.h"

#include <string>

class Board;
class RandomSource;
class Ticker;

// One learner's run of the program, from the window's first state to its closing: the drill
// state and the three parts that act on it, reached through what a front end delivers (presses
// and timer ticks). Each call runs to completion and returns what a screen reader should say
// about the change it made, so every front end says the same words.
class Session
{
public:
    Session(Board &board, Ticker &introTimer, Ticker &countdownTimer, RandomSource &random);

    // The window's first state: both timers started as the window is created, then the operation
    // menu, random operands, no test, no way back and the countdown stopped.
    void load();

    // A press of a button; one that is not shown, and labels and pictures, do nothing.
    std::string press(Control control, int index = 0);
    // The intro timer's tick; the opening is seen, not said.
    void introTick();
    // The countdown timer's tick.
    std::string countdownTick();

    // Whether the calls above work out what to say; a front end with no screen reader
    // listening saves the reading of the board.
    void setNarrating(bool narrating) { m_narrating = narrating; }

    const DrillState &state() const { return m_state; }
    DrillState &state() { return m_state; }
    Drill &drill() { return m_drill; }
    TimedTest &timedTest() { return m_timedTest; }
    IntroAnimation &intro() { return m_intro; }

private:
    void handle(Control control, int index);
    template<typename Change>
    std::string narrated(Change &&change, bool posesProblem);

    Board &m_board;
    Ticker &m_introTimer;
    Ticker &m_countdownTimer;
    DrillState m_state;
    Drill m_drill;
    TimedTest m_timedTest;
    IntroAnimation m_intro;
    bool m_narrating = true;
};
