// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class Drill;
class Board;
class Ticker;
struct DrillState;

// The 30-second test laid over the drill: the test button, the countdown and the rank title.
class TimedTest
{
public:
    TimedTest(Board &board, DrillState &state, Drill &drill, Ticker &countdown);

    void pressTestButton();
    void startTest();
    void tick(); // the countdown timer, once a second while a test runs

    bool isRunning() const;

    // The title earned with `correct` answers; empty for a negative count.
    static std::string rankTitle(int correct);

    static constexpr int Seconds = 30;

private:
    Board &m_board;
    DrillState &m_state;
    Drill &m_drill;
    Ticker &m_countdown;
};
