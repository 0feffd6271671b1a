// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "introanimation.h"

#include "board.h"
#include "drillstate.h"
#include "guarded.h"
#include "metronome.h"

IntroAnimation::IntroAnimation(Board &board, DrillState &state, Metronome &timer)
    : m_board(board)
    , m_state(state)
    , m_timer(timer)
{
}

// Each frame replaces the one before. The last frame is shown and hidden again in the same
// tick, together with the stage, so the ball is last seen in frame 10.
void IntroAnimation::tick()
{
    const int frame = m_state.introFrame;
    if (frame < FrameCount) {
        m_board.show(Control::IntroBall, frame);
        if (frame >= 1)
            m_board.hide(Control::IntroBall, frame - 1);
        Guarded::add(m_state.introFrame, 1);
    }
    if (m_state.introFrame >= FrameCount) {
        m_board.hide(Control::IntroBall, FrameCount - 1);
        m_board.hide(Control::IntroStage);
        // Nothing shows the stage again, so no later tick could change what is on screen: stop
        // waking up. A board reset after this point leaves introFrame at 0 instead of replaying
        // the frames inside the hidden stage.
        m_timer.stop();
    }
}
