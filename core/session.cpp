// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "session.h"

#include "board.h"
#include "layout.h"
#include "narration.h"

Session::Session(Board &board, Ticker &introTimer, Ticker &countdownTimer, RandomSource &random)
    : m_board(board)
    , m_introTimer(introTimer)
    , m_countdownTimer(countdownTimer)
    , m_drill(board, m_state, random)
    , m_timedTest(board, m_state, m_drill, countdownTimer)
    , m_intro(board, m_state, introTimer)
{
}

void Session::load()
{
    // Both timers run from the window's creation; the load handler stops the countdown before
    // its first tick, and the opening stops its own timer once the stage is gone for good.
    m_introTimer.start();
    m_countdownTimer.start();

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

std::string Session::press(Control control, int index)
{
    // Only a shown button can be pressed: a press that arrives for anything else is dropped.
    if (index < 0 || index >= Layout::memberCount(control) || !m_board.isShown(control, index))
        return {};
    const bool posesProblem = control == Control::OperationButton || control == Control::NextProblemButton;
    return narrated([this, control, index] { handle(control, index); }, posesProblem);
}

void Session::introTick()
{
    m_intro.tick();
}

std::string Session::countdownTick()
{
    return narrated([this] { m_timedTest.tick(); }, false);
}

void Session::handle(Control control, int index)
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
        return m_timedTest.pressTestButton();
    default:
        return; // labels and picture boxes have no press handler
    }
}
