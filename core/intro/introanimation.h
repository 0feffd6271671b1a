// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Board;
class Metronome;
struct DrillState;

// The red ball bouncing across the stage when the window opens: one frame per tick of the
// 100 ms timer, then the stage goes and uncovers the menu.
class IntroAnimation
{
public:
    IntroAnimation(Board &board, DrillState &state, Metronome &timer);

    void tick(); // one frame, every 100 ms until the stage is gone

    static constexpr int FrameCount = 12;

private:
    Board &m_board;
    DrillState &m_state;
    Metronome &m_timer;
};
