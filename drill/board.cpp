// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Board reset, navigation and the operand selector.

#include "drill.h"

#include "drillstate.h"
#include "form.h"
#include "guarded.h"

// Holds references only: the form, state and random source must outlive the drill.
Drill::Drill(Form &form, DrillState &state, RandomSource &random)
    : m_form(form)
    , m_state(state)
    , m_random(random)
{
}

// Hides every digit, pad, label, answer key and intro frame, then shows the menu buttons last;
// introFrame goes back to 0 as DrillState describes.
void Drill::ClearBoard()
{
    for (int i = 0; i <= 9; ++i) {
        for (Control digits : {Control::Picture2, Control::Picture3, Control::Picture5,
                               Control::Picture4, Control::Picture6, Control::Command6,
                               Control::Command7})
            m_form.hide(digits, i);
    }
    m_form.hide(Control::Label2);
    m_form.hide(Control::Label3);
    m_form.hide(Control::Label4);
    for (int i = 0; i <= 3; ++i)
        m_form.hide(Control::Label1, i);
    // Relies on Minus being the last sign, so the range covers all four sign pictures.
    for (int i = Symbol::Plus; i <= Symbol::Minus; ++i)
        m_form.hide(Control::Picture2, i);
    for (int k = 0; k < OperationCount; ++k)
        m_form.hide(Control::Command2, k);
    for (int i = 0; i <= 20; ++i)
        m_form.hide(Control::Command1, i);
    for (int i = 0; i <= 11; ++i)
        m_form.hide(Control::Picture8, i);
    m_form.hide(Control::Label5);
    m_form.hide(Control::Label6);
    m_state.introFrame = 0;
    for (int k = 0; k < OperationCount; ++k)
        m_form.show(Control::command3, k);
}

// Counts and score labels are cleared before the first problem, so a newly chosen operation starts
// from zero.
void Drill::chooseOperation(Operation operation)
{
    m_form.show(Control::Command4);
    zeroCounts();
    emptyScoreLabels();
    poseProblem(operation);
}

void Drill::nextProblem(Operation operation)
{
    // Counts carry over here; the test button is shown or hidden again after every problem.
    poseProblem(operation);
    // The timed test unlocks once enough answers have been counted correct.
    m_form.setShown(Control::Command8, 0, m_state.correctCount >= TestUnlockThreshold);
}

void Drill::backToMenu()
{
    m_form.hide(Control::Command8);
    m_form.hide(Control::Command4);
    ClearBoard();
}

void Drill::stepFixedOperand()
{
    // Steps 0 to 9 and wraps, so 9 becomes 10 and then 0, which shows "R" again.
    Guarded::add(m_state.fixedOperand, 1);
    if (m_state.fixedOperand == 10)
        m_state.fixedOperand = 0;
    showFixedOperand();
}

void Drill::showFixedOperand()
{
    m_form.setCaption(Control::Command5, m_state.fixedOperand == 0
                                             ? QStringLiteral("R")
                                             : QString::number(m_state.fixedOperand));
}

void Drill::zeroCounts()
{
    m_state.correctCount = 0;
    m_state.wrongCount = 0;
}

void Drill::emptyScoreLabels()
{
    m_form.setCaption(Control::Label2, QString());
    m_form.setCaption(Control::Label3, QString());
    m_form.setCaption(Control::Label4, QString());
}
