// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Judging answers, the counting rule and the score labels.

#include "drill.h"

#include "board.h"
#include "drillstate.h"
#include "guarded.h"

void Drill::pressAnswer(int value)
{
    Guarded::assign(m_state.givenAnswer, value);
    if (value == m_state.answer) {
        m_board.show(Control::FirstOnesAndSigns, Symbol::CorrectMark);
        countCorrect();
    }
    if (m_state.givenAnswer != m_state.answer) {
        m_board.show(Control::FirstOnesAndSigns, Symbol::WrongMark);
        countWrong();
    }
    revealRightAnswer(m_state.answer / 10, m_state.answer % 10);
    refreshScore();
}

void Drill::pressTens(int digit)
{
    Guarded::assign(m_state.chosenTens, digit);
}

void Drill::pressOnes(int digit)
{
    Guarded::assign(m_state.chosenOnes, digit);
    checkTwoDigitAnswer();
}

// The tens digit is whatever the tens pad last set, possibly during an earlier problem; for a
// product below 10 only the ones digit is judged.
void Drill::checkTwoDigitAnswer()
{
    const bool onesRight = m_state.chosenOnes == m_state.answerOnes;
    const bool right = m_state.answerTens != 0
        ? m_state.chosenTens == m_state.answerTens && onesRight
        : onesRight;
    if (right) {
        m_board.show(Control::FirstOnesAndSigns, Symbol::CorrectMark);
        countCorrect();
    } else {
        m_board.show(Control::FirstOnesAndSigns, Symbol::WrongMark);
        countWrong();
    }
    revealRightAnswer(m_state.answerTens, m_state.answerOnes);
    refreshScore();
}

void Drill::revealRightAnswer(int tens, int ones)
{
    if (tens != 0)
        m_board.show(Control::RevealedTens, tens);
    m_board.show(Control::RevealedOnes, ones);
}

// A press counts only while fewer answers are counted than problems were posed. Normally that
// is the first press on each problem; right after the counts are zeroed every press counts
// until the total has caught up with the problems posed.
bool Drill::pressIsCounted() const
{
    return int(m_state.correctCount) + int(m_state.wrongCount) < int(m_state.problemCount);
}

void Drill::countCorrect()
{
    if (pressIsCounted())
        Guarded::add(m_state.correctCount, 1);
}

void Drill::countWrong()
{
    if (pressIsCounted())
        Guarded::add(m_state.wrongCount, 1);
}

void Drill::refreshScore()
{
    const int correct = m_state.correctCount;
    const int total = correct + m_state.wrongCount;
    m_board.setCaption(Control::CorrectCount, std::to_string(correct));
    m_board.setCaption(Control::WrongCount, std::to_string(m_state.wrongCount));
    // Worked out in int, so the percentage stays right for any count a 16-bit field can hold.
    if (total != 0)
        m_board.setCaption(Control::Score, std::to_string(correct * 100 / total));
}
