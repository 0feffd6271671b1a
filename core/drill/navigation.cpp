// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Board reset, navigation and the operand selector.

#include "drill.h"

#include "board.h"
#include "drillstate.h"
#include "guarded.h"

// Keeps references only, so the board, the state and the random source must outlive the drill.
Drill::Drill(Board &board, DrillState &state, RandomSource &random)
    : m_board(board)
    , m_state(state)
    , m_random(random)
{
}

void Drill::clearBoard()
{
    // Covers digits 0..9 of every digit picture role and both digit pads; members 10..16 of
    // FirstOnesAndSigns are hidden by a later loop.
    for (int i = 0; i <= 9; ++i) {
        for (Control digits : {Control::FirstOnesAndSigns, Control::SecondOperand, Control::RevealedOnes,
                               Control::RevealedTens, Control::FirstTens, Control::TensKey,
                               Control::OnesKey})
            m_board.hide(digits, i);
    }
    m_board.hide(Control::CorrectCount);
    m_board.hide(Control::WrongCount);
    m_board.hide(Control::Score);
    for (int i = 0; i <= 3; ++i)
        m_board.hide(Control::Heading, i);
    for (int i = Symbol::Plus; i <= Symbol::Minus; ++i)
        m_board.hide(Control::FirstOnesAndSigns, i);
    for (int k = 0; k < OperationCount; ++k)
        m_board.hide(Control::NextProblemButton, k);
    for (int i = 0; i <= 20; ++i)
        m_board.hide(Control::AnswerKey, i);
    for (int i = 0; i <= 11; ++i)
        m_board.hide(Control::IntroBall, i);
    m_board.hide(Control::TensHeading);
    m_board.hide(Control::OnesHeading);
    // Only the frame counter is reset; whether the frames play again depends on the intro timer.
    m_state.introFrame = 0;
    for (int k = 0; k < OperationCount; ++k)
        m_board.show(Control::OperationButton, k);
}

void Drill::chooseOperation(Operation operation)
{
    m_board.show(Control::BackButton);
    // problemCount is not reset, so every press counts until correct plus wrong catches up: with 5
    // problems posed before, poseProblem makes it 6 and the next 6 presses all count.
    zeroCounts();
    emptyScoreLabels();
    poseProblem(operation);
}

void Drill::nextProblem(Operation operation)
{
    // The problem is posed first and the test button judged after; it shows once correctCount
    // reaches 21.
    poseProblem(operation);
    // The timed test unlocks once enough answers have been counted correct.
    m_board.setShown(Control::TestButton, 0, m_state.correctCount >= TestUnlockThreshold);
}

void Drill::backToMenu()
{
    // clearBoard leaves these two buttons alone, so they are hidden here.
    m_board.hide(Control::TestButton);
    m_board.hide(Control::BackButton);
    clearBoard();
}

void Drill::stepFixedOperand()
{
    // Cycles 0, 1..9, 0: from 9 the add gives 10, which is folded back to 0 and shown as R.
    Guarded::add(m_state.fixedOperand, 1);
    if (m_state.fixedOperand == 10)
        m_state.fixedOperand = 0;
    showFixedOperand();
}

void Drill::showFixedOperand()
{
    m_board.setCaption(Control::FixedOperandButton,
                       m_state.fixedOperand == 0 ? "R" : std::to_string(m_state.fixedOperand));
}

void Drill::zeroCounts()
{
    m_state.correctCount = 0;
    m_state.wrongCount = 0;
}

void Drill::emptyScoreLabels()
{
    // These labels are emptied rather than hidden; Score stays blank until refreshScore sees a
    // nonzero total.
    m_board.setCaption(Control::CorrectCount, {});
    m_board.setCaption(Control::WrongCount, {});
    m_board.setCaption(Control::Score, {});
}
