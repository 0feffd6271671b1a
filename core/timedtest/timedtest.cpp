// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "timedtest.h"

#include "board.h"
#include "drill.h"
#include "drillstate.h"
#include "guarded.h"

#include <array>

TimedTest::TimedTest(Board &board, DrillState &state, Drill &drill, Metronome &countdown)
    : m_board(board)
    , m_state(state)
    , m_drill(drill)
    , m_countdown(countdown)
{
}

void TimedTest::pressTestButton(Milliseconds now)
{
    if (m_state.correctCount >= Drill::TestUnlockThreshold)
        startTest(now);
}

// Starting again while a test runs restarts the one-second phase too, so the fresh "30" stays up
// for a whole second like the first one.
void TimedTest::startTest(Milliseconds now)
{
    m_countdown.start(now);
    m_board.hide(Control::TestButton);
    m_board.show(Control::Countdown);
    m_board.setCaption(Control::Countdown, std::to_string(Seconds));
    m_drill.emptyScoreLabels();
    m_state.secondsLeft = Seconds;
    m_drill.zeroCounts();
    m_state.fixedOperand = 0;
    m_drill.showFixedOperand();
}

// The countdown shows 30 down to 0, each for a whole second; the test ends on the tick that
// takes it below 0.
void TimedTest::tick()
{
    Guarded::add(m_state.secondsLeft, -1);
    m_board.setCaption(Control::Countdown, std::to_string(m_state.secondsLeft));
    if (m_state.secondsLeft >= 0)
        return;
    m_board.hide(Control::Countdown);
    m_countdown.stop();
    const std::string title = rankTitle(m_state.correctCount);
    if (!title.empty())
        m_board.setCaption(Control::Score, title);
    m_drill.zeroCounts();
}

bool TimedTest::isRunning() const
{
    return m_countdown.isRunning();
}

std::string TimedTest::rankTitle(int correct)
{
    struct Rank {
        int atLeast;
        const char *title;
    };
    // From the top down: the first rank whose threshold the count reaches.
    static constexpr std::array<Rank, 13> Ranks{{
        {20, "名人"},
        {19, "３段"},
        {18, "２段"},
        {17, "初段"},
        {15, "１級"},
        {14, "２級"},
        {13, "３級"},
        {11, "４級"},
        {9, "５級"},
        {7, "６級"},
        {4, "７級"},
        {1, "８級"},
        {0, "９級"},
    }};
    for (const Rank &rank : Ranks) {
        if (correct >= rank.atLeast)
            return rank.title;
    }
    return {};
}
