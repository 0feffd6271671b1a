// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

class Board;
class RandomSource;
struct DrillState;

// The practice drill: posing problems, judging answers, keeping the score and moving between the
// operation menu and a running drill. Every routine runs to completion inside one button press.
class Drill
{
public:
    Drill(Board &board, DrillState &state, RandomSource &random);

    // Back to the menu state: every problem, answer and score control hidden, the menu shown.
    // Keeps the counts; restarts the opening animation's frame sequence.
    void clearBoard();

    // The four generators: each turns the board into a fresh problem of its operation.
    void newAdditionProblem();
    void newSubtractionProblem();
    void newMultiplicationProblem();
    void newDivisionProblem();
    void poseProblem(Operation operation);

    // Answer keys and the two digit pads.
    void pressAnswer(int value);
    void pressTens(int digit);
    void pressOnes(int digit);
    void checkTwoDigitAnswer();

    // Navigation and the operand selector.
    void chooseOperation(Operation operation);
    void nextProblem(Operation operation);
    void backToMenu();
    void stepFixedOperand();
    void showFixedOperand();

    void zeroCounts();
    void emptyScoreLabels();

    static constexpr int TestUnlockThreshold = 21; // correct answers that reveal the test button

private:
    void prepareBoard(Operation operation);
    void showOperandDigits(int first, int second);
    void revealRightAnswer(int tens, int ones);
    void countCorrect();
    void countWrong();
    bool pressIsCounted() const;
    void refreshScore();

    Board &m_board;
    DrillState &m_state;
    RandomSource &m_random;
};
