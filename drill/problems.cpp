// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The four problem generators.

#include "drill.h"

#include "drillstate.h"
#include "form.h"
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
        return NewAdditionProblem();
    case Operation::Subtraction:
        return NewSubtractionProblem();
    case Operation::Multiplication:
        return NewMultiplicationProblem();
    case Operation::Division:
        return NewDivisionProblem();
    }
}

// Everything a generator does before it draws: the board of `operation` with no digits and no
// marks, and one more problem counted as posed.
void Drill::prepareBoard(Operation operation)
{
    const bool twoDigitPads = operation == Operation::Multiplication;
    for (int k = 0; k < OperationCount; ++k)
        m_form.hide(Control::command3, k);
    if (twoDigitPads) {
        for (int i = 0; i <= 20; ++i)
            m_form.hide(Control::Command1, i);
    }
    m_form.show(Control::Label2);
    m_form.show(Control::Label3);
    m_form.show(Control::Label4);
    for (int i = 0; i <= 3; ++i)
        m_form.show(Control::Label1, i);
    m_form.show(Control::Command2, int(operation));
    if (twoDigitPads) {
        for (int i = 0; i <= 9; ++i) {
            m_form.show(Control::Command6, i);
            m_form.show(Control::Command7, i);
        }
        m_form.show(Control::Label5);
        m_form.show(Control::Label6);
    } else {
        for (int i = 0; i <= 20; ++i)
            m_form.show(Control::Command1, i);
    }
    // Only this operation's sign and the equals sign; no mark until the learner answers.
    for (int sign : {Symbol::Plus, Symbol::Times, Symbol::Divide, Symbol::Minus})
        m_form.setShown(Control::Picture2, sign, sign == SignOf[int(operation)]);
    m_form.show(Control::Picture2, Symbol::Equals);
    m_form.hide(Control::Picture2, Symbol::CorrectMark);
    m_form.hide(Control::Picture2, Symbol::WrongMark);

    Guarded::add(m_state.problemCount, 1);

    for (int i = 0; i <= 9; ++i) {
        for (Control digits : {Control::Picture2, Control::Picture3, Control::Picture5,
                               Control::Picture4, Control::Picture6})
            m_form.hide(digits, i);
    }
}

// The first operand may have a tens digit; no leading zero is ever shown.
void Drill::showOperandDigits(int first, int second)
{
    if (first / 10 != 0)
        m_form.show(Control::Picture6, first / 10);
    m_form.show(Control::Picture2, first % 10);
    m_form.show(Control::Picture3, second);
}

void Drill::NewAdditionProblem()
{
    prepareBoard(Operation::Addition);
    const int b = m_random.draw(10);
    const int a = m_state.fixedOperand != 0 ? m_state.fixedOperand : m_random.draw(10);
    showOperandDigits(a, b);
    Guarded::assign(m_state.answer, a + b);
}

void Drill::NewSubtractionProblem()
{
    prepareBoard(Operation::Subtraction);
    const int a = m_random.draw(11, 9); // 9..19
    const int b = m_state.fixedOperand != 0 ? m_state.fixedOperand : m_random.draw(10);
    showOperandDigits(a, b);
    Guarded::assign(m_state.answer, a - b);
}

void Drill::NewMultiplicationProblem()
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
void Drill::NewDivisionProblem()
{
    prepareBoard(Operation::Division);
    const int quotient = m_random.draw(10);
    const int divisor = m_state.fixedOperand != 0 ? m_state.fixedOperand : m_random.draw(9, 1);
    showOperandDigits(divisor * quotient, divisor);
    Guarded::assign(m_state.answer, quotient);
}
