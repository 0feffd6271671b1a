// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "metronome.h"

#include <string>

class Drill;
class Board;
struct DrillState;

// The 30-second test laid over the drill: the test button, the countdown and the rank title.
class TimedTest
{
public:
    TimedTest(Board &board, DrillState &state, Drill &drill, Metronome &countdown);

    void pressTestButton(Milliseconds now);
    void startTest(Milliseconds now);
    void tick(); // one second of the countdown, as it falls due while a test runs

    bool isRunning() const;

    // The title earned with `correct` answers; empty for a negative count.
    static std::string rankTitle(int correct);

    static constexpr int Seconds = 30;

private:
    Board &m_board;
    DrillState &m_state;
    Drill &m_drill;
    Metronome &m_countdown;
};
