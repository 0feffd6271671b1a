// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "session.h"

#include "layout.h"
#include "narration.h"

Session::Session(Alarm &introAlarm, Alarm &countdownAlarm, RandomSource &random)
    : m_introTimer(introAlarm, Layout::IntroTimerMs)
    , m_countdownTimer(countdownAlarm, Layout::CountdownTimerMs)
    , m_drill(m_board, m_state, random)
    , m_timedTest(m_board, m_state, m_drill, m_countdownTimer)
    , m_intro(m_board, m_state, m_introTimer)
{
}

void Session::load(Milliseconds now)
{
    // Both timers run from the window's creation; the load handler stops the countdown before
    // its first tick, and the opening stops its own timer once the stage is gone for good.
    m_introTimer.start(now);
    m_countdownTimer.start(now);

    m_drill.clearBoard();
    m_state.fixedOperand = 0;
    m_drill.showFixedOperand();
    m_board.hide(Control::TestButton);
    m_board.hide(Control::BackButton);
    m_board.hide(Control::Countdown);
    m_countdownTimer.stop();
}

template<typename Change>
std::string Session::narrated(Change &&change, bool posesProblem)
{
    if (!m_narrating) {
        change();
        return {};
    }
    const BoardReading before(m_board);
    change();
    return narration(before, BoardReading(m_board), posesProblem);
}

std::string Session::press(Control control, int index, Milliseconds now)
{
    // Only a shown button can be pressed: a press that arrives for anything else is dropped.
    if (index < 0 || index >= Layout::memberCount(control) || !m_board.isShown(control, index))
        return {};
    const bool posesProblem = control == Control::OperationButton || control == Control::NextProblemButton;
    return narrated([this, control, index, now] { handle(control, index, now); }, posesProblem);
}

// A wake-up may come early (nothing is due yet) or late (more than one frame or second is due):
// the time it carries decides, never the number of wake-ups.
void Session::introTick(Milliseconds now)
{
    while (m_introTimer.takeDueTick(now))
        m_intro.tick();
    m_introTimer.rearm(now);
}

std::string Session::countdownTick(Milliseconds now)
{
    return narrated(
        [this, now] {
            while (m_countdownTimer.takeDueTick(now))
                m_timedTest.tick();
            m_countdownTimer.rearm(now);
        },
        false);
}

void Session::handle(Control control, int index, Milliseconds now)
{
    switch (control) {
    case Control::AnswerKey:
        return m_drill.pressAnswer(index);
    case Control::TensKey:
        return m_drill.pressTens(index);
    case Control::OnesKey:
        return m_drill.pressOnes(index);
    case Control::OperationButton:
        return m_drill.chooseOperation(Operation(index));
    case Control::NextProblemButton:
        return m_drill.nextProblem(Operation(index));
    case Control::BackButton:
        return m_drill.backToMenu();
    case Control::FixedOperandButton:
        return m_drill.stepFixedOperand();
    case Control::TestButton:
        return m_timedTest.pressTestButton(now);
    default:
        return; // labels and picture boxes have no press handler
    }
}
