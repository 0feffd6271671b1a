// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The four problem generators.

#include "drill.h"

#include "board.h"
#include "drillstate.h"
#include "guarded.h"
#include "randomsource.h"

namespace {

// The sign picture of each operation; note that the minus sign is the last member.
constexpr int SignOf[OperationCount] = {Symbol::Plus, Symbol::Minus, Symbol::Times, Symbol::Divide};

} // namespace

void Drill::poseProblem(Operation operation)
{
    switch (operation) {
    case Operation::Addition:
        return newAdditionProblem();
    case Operation::Subtraction:
        return newSubtractionProblem();
    case Operation::Multiplication:
        return newMultiplicationProblem();
    case Operation::Division:
        return newDivisionProblem();
    }
}

// Everything a generator does before it draws: the board of `operation` with no digits and no
// marks, and one more problem counted as posed.
void Drill::prepareBoard(Operation operation)
{
    const bool twoDigitPads = operation == Operation::Multiplication;
    for (int k = 0; k < OperationCount; ++k)
        m_board.hide(Control::OperationButton, k);
    if (twoDigitPads) {
        for (int i = 0; i <= 20; ++i)
            m_board.hide(Control::AnswerKey, i);
    }
    m_board.show(Control::CorrectCount);
    m_board.show(Control::WrongCount);
    m_board.show(Control::Score);
    for (int i = 0; i <= 3; ++i)
        m_board.show(Control::Heading, i);
    m_board.show(Control::NextProblemButton, int(operation));
    if (twoDigitPads) {
        for (int i = 0; i <= 9; ++i) {
            m_board.show(Control::TensKey, i);
            m_board.show(Control::OnesKey, i);
        }
        m_board.show(Control::TensHeading);
        m_board.show(Control::OnesHeading);
    } else {
        for (int i = 0; i <= 20; ++i)
            m_board.show(Control::AnswerKey, i);
    }
    // Only this operation's sign and the equals sign; no mark until the learner answers.
    for (int sign : {Symbol::Plus, Symbol::Times, Symbol::Divide, Symbol::Minus})
        m_board.setShown(Control::FirstOnesAndSigns, sign, sign == SignOf[int(operation)]);
    m_board.show(Control::FirstOnesAndSigns, Symbol::Equals);
    m_board.hide(Control::FirstOnesAndSigns, Symbol::CorrectMark);
    m_board.hide(Control::FirstOnesAndSigns, Symbol::WrongMark);

    Guarded::add(m_state.problemCount, 1);

    for (int i = 0; i <= 9; ++i) {
        for (Control digits : {Control::FirstOnesAndSigns, Control::SecondOperand, Control::RevealedOnes,
                               Control::RevealedTens, Control::FirstTens})
            m_board.hide(digits, i);
    }
}

// The first operand may have a tens digit; no leading zero is ever shown.
void Drill::showOperandDigits(int first, int second)
{
    if (first / 10 != 0)
        m_board.show(Control::FirstTens, first / 10);
    m_board.show(Control::FirstOnesAndSigns, first % 10);
    m_board.show(Control::SecondOperand, second);
}

void Drill::newAdditionProblem()
{
    prepareBoard(Operation::Addition);
    const int b = m_random.draw(10);
    const int a = m_state.fixedOperand != 0 ? m_state.fixedOperand : m_random.draw(10);
    showOperandDigits(a, b);
    Guarded::assign(m_state.answer, a + b);
}

void Drill::newSubtractionProblem()
{
    prepareBoard(Operation::Subtraction);
    const int a = m_random.draw(11, 9); // 9..19
    const int b = m_state.fixedOperand != 0 ? m_state.fixedOperand : m_random.draw(10);
    showOperandDigits(a, b);
    Guarded::assign(m_state.answer, a - b);
}

void Drill::newMultiplicationProblem()
{
    prepareBoard(Operation::Multiplication);
    const int a = m_state.fixedOperand != 0 ? m_state.fixedOperand : m_random.draw(10);
    const int b = m_random.draw(10);
    showOperandDigits(a, b);
    Guarded::assign(m_state.answer, a * b);
    Guarded::assign(m_state.answerTens, m_state.answer / 10);
    Guarded::assign(m_state.answerOnes, m_state.answer % 10);
}

// Draws the quotient first and builds the dividend from it, so every division comes out even.
void Drill::newDivisionProblem()
{
    prepareBoard(Operation::Division);
    const int quotient = m_random.draw(10);
    const int divisor = m_state.fixedOperand != 0 ? m_state.fixedOperand : m_random.draw(9, 1);
    showOperandDigits(divisor * quotient, divisor);
    Guarded::assign(m_state.answer, quotient);
}
