// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The four generators: which operands each draws and in what order, the ends of every range, and
// the operand selector R, 1..9 fixing the first operand of addition and multiplication and the
// second of subtraction and division.

#include "check.h"
#include "play.h"

#include <cmath>
#include <vector>

namespace {

// The board's problem for a script, and the press that answers it right (ring, answer revealed).
std::string rightAnswerScript(const std::string &problem, int answer)
{
    if (problem.find('x') != std::string::npos)
        return "tens " + std::to_string(answer / 10) + " ones " + std::to_string(answer % 10);
    return "key " + std::to_string(answer);
}

std::string revealedText(int answer)
{
    return std::to_string(answer);
}

} // namespace

// Draws chosen through r = (v + 0.5) / n. Catches a generator that draws from another range (an
// operand off by one: 10..19 for the minuend, 0..9 for the divisor), draws its operands in the
// other order (7+5 posed as 5+7), shows a leading zero, or stores a wrong answer.
TEST(operandsAsDrawn)
{
    struct Case {
        const char *name;
        const char *problem; // posed with the draws that give it, and read back from the board
        int answer;
    };
    static const Case Cases[] = {
        {"addition 0 + 0", "0+0", 0},
        {"addition 9 + 9", "9+9", 18},
        {"addition 0 + 9: the second is drawn first", "0+9", 9},
        {"addition 9 + 0", "9+0", 9},
        {"addition 7 + 5", "7+5", 12},
        {"subtraction 9 - 0: no tens digit", "9-0", 9},
        {"subtraction 9 - 9", "9-9", 0},
        {"subtraction 10 - 3: tens digit 1, ones 0", "10-3", 7},
        {"subtraction 19 - 0: the largest answer", "19-0", 19},
        {"subtraction 19 - 9", "19-9", 10},
        {"subtraction 13 - 6", "13-6", 7},
        {"multiplication 0 x 0", "0x0", 0},
        {"multiplication 9 x 9", "9x9", 81},
        {"multiplication 0 x 9: the first is drawn first", "0x9", 0},
        {"multiplication 9 x 0", "9x0", 0},
        {"multiplication 3 x 2: a product below 10", "3x2", 6},
        {"multiplication 7 x 4", "7x4", 28},
        {"division 0 / 1: quotient 0, divisor 1", "0/1", 0},
        {"division 0 / 9", "0/9", 0},
        {"division 9 / 1: quotient 9", "9/1", 9},
        {"division 81 / 9: the largest dividend", "81/9", 9},
        {"division 56 / 7", "56/7", 8},
        {"division 5 / 5", "5/5", 1},
    };
    for (const Case &c : Cases) {
        ROW(c.name);
        TestSession s;
        play(s, std::string("choose ") + c.problem);
        CHECK_EQ(problemOnBoard(s), c.problem);
        CHECK_EQ(marks(s), "");
        CHECK_EQ(revealed(s), "");
        play(s, rightAnswerScript(c.problem, c.answer));
        CHECK_EQ(marks(s), "ring");
        CHECK_EQ(revealed(s), revealedText(c.answer));
    }
}

// The ends of each range, from the smallest r (0) and the largest below 1. Catches a range one
// too wide or too narrow at either end (9..18 or 10..20 for the minuend, 0..9 or 1..10 for the
// divisor, 1..9 for the addends) and a draw rounded instead of cut.
TEST(rangeEnds)
{
    const double top = std::nextafter(1.0, 0.0);
    struct Case {
        const char *name;
        Operation operation;
        std::vector<double> draws; // in the generator's order
        const char *problem;
    };
    const Case Cases[] = {
        {"addition, both lowest", Operation::Addition, {0.0, 0.0}, "0+0"},
        {"addition, both highest", Operation::Addition, {top, top}, "9+9"},
        {"addition, second highest", Operation::Addition, {top, 0.0}, "0+9"},
        {"addition, just below the middle", Operation::Addition, {0.5 - 1e-9, 0.5}, "5+4"},
        {"subtraction, both lowest", Operation::Subtraction, {0.0, 0.0}, "9-0"},
        {"subtraction, both highest", Operation::Subtraction, {top, top}, "19-9"},
        {"subtraction, minuend's first step", Operation::Subtraction, {1.0 / 11 + 1e-9, 0.0}, "10-0"},
        {"subtraction, minuend just below its last step", Operation::Subtraction, {10.0 / 11 - 1e-9, 0.0}, "18-0"},
        {"multiplication, both lowest", Operation::Multiplication, {0.0, 0.0}, "0x0"},
        {"multiplication, both highest", Operation::Multiplication, {top, top}, "9x9"},
        {"multiplication, first highest", Operation::Multiplication, {top, 0.0}, "9x0"},
        {"division, both lowest: divisor 1", Operation::Division, {0.0, 0.0}, "0/1"},
        {"division, both highest", Operation::Division, {top, top}, "81/9"},
        {"division, quotient highest, divisor lowest", Operation::Division, {top, 0.0}, "9/1"},
        {"division, divisor just below its second step", Operation::Division, {0.0, 2.0 / 9 - 1e-9}, "0/2"},
    };
    for (const Case &c : Cases) {
        ROW(c.name);
        TestSession s;
        for (double r : c.draws)
            s.willDrawRaw(r);
        s.press(Control::OperationButton, int(c.operation));
        CHECK_EQ(problemOnBoard(s), c.problem);
        CHECK_EQ(s.drawsLeft(), 0);
        CHECK_EQ(s.overdrawn(), 0);
    }
}

// The selector's caption after n presses. Catches a cycle that shows "10" or "0", skips 9, or
// comes back to 1 instead of R.
TEST(selectorCycle)
{
    struct Case {
        const char *name;
        int presses;
        const char *caption;
    };
    static const Case Cases[] = {
        {"at load", 0, "R"},  {"1 press", 1, "1"},    {"2 presses", 2, "2"},   {"5 presses", 5, "5"},
        {"8 presses", 8, "8"}, {"9 presses", 9, "9"}, {"10 presses: back to R", 10, "R"},
        {"11 presses", 11, "1"}, {"19 presses", 19, "9"}, {"20 presses", 20, "R"},
    };
    for (const Case &c : Cases) {
        ROW(c.name);
        TestSession s;
        for (int i = 0; i < c.presses; ++i)
            s.press(Control::FixedOperandButton);
        CHECK_EQ(s.caption(Control::FixedOperandButton), c.caption);
        // The same in the drill as in the menu.
        TestSession drilling;
        play(drilling, "choose 1+1");
        for (int i = 0; i < c.presses; ++i)
            drilling.press(Control::FixedOperandButton);
        CHECK_EQ(drilling.caption(Control::FixedOperandButton), c.caption);
    }
}

// A fixed operand takes one operand's place and its draw: play queues only the other draws, so a
// generator that still draws the fixed one, fixes the other operand, or ignores the selector
// fails here. The ends 1 and 9 of the selector with both ends of the drawn operand.
TEST(fixedOperand)
{
    struct Case {
        const char *name;
        int selector;
        const char *problem;
    };
    static const Case Cases[] = {
        {"addition fixes the first: 1 + 0", 1, "1+0"},
        {"addition fixes the first: 1 + 9", 1, "1+9"},
        {"addition fixes the first: 9 + 9", 9, "9+9"},
        {"addition fixes the first: 5 + 3", 5, "5+3"},
        {"subtraction fixes the second: 9 - 1", 1, "9-1"},
        {"subtraction fixes the second: 19 - 1", 1, "19-1"},
        {"subtraction fixes the second: 9 - 9", 9, "9-9"},
        {"subtraction fixes the second: 19 - 9", 9, "19-9"},
        {"multiplication fixes the first: 1 x 0", 1, "1x0"},
        {"multiplication fixes the first: 9 x 9", 9, "9x9"},
        {"multiplication fixes the first: 5 x 7", 5, "5x7"},
        {"division fixes the divisor: 0 / 1", 1, "0/1"},
        {"division fixes the divisor: 9 / 1", 1, "9/1"},
        {"division fixes the divisor: 0 / 9", 9, "0/9"},
        {"division fixes the divisor: 81 / 9", 9, "81/9"},
        {"division fixes the divisor: 45 / 5", 5, "45/5"},
    };
    for (const Case &c : Cases) {
        ROW(c.name);
        TestSession s;
        for (int i = 0; i < c.selector; ++i)
            play(s, "selector");
        play(s, std::string("choose ") + c.problem);
        CHECK_EQ(problemOnBoard(s), c.problem);
        // And on the next problem too, with the selector unchanged.
        play(s, std::string("next ") + c.problem);
        CHECK_EQ(problemOnBoard(s), c.problem);
    }
}

// The problem on screen keeps its operands; the next one takes the new value, and back at R
// both operands are drawn again. Catches a selector that re-poses the problem, or one whose
// value only the menu picks up.
TEST(selectorAppliesFromTheNextProblem)
{
    struct Case {
        const char *name;
        const char *before;
        const char *withThree;
        const char *random;
    };
    static const Case Cases[] = {
        {"addition", "7+5", "3+4", "8+6"},
        {"subtraction", "13-6", "12-3", "17-9"},
        {"multiplication", "9x9", "3x8", "6x7"},
        {"division", "56/7", "27/3", "72/8"},
    };
    for (const Case &c : Cases) {
        ROW(c.name);
        TestSession s;
        play(s, std::string("choose ") + c.before + " selector selector selector");
        CHECK_EQ(problemOnBoard(s), c.before);
        play(s, std::string("next ") + c.withThree);
        CHECK_EQ(problemOnBoard(s), c.withThree);
        play(s, "selector selector selector selector selector selector selector");
        CHECK_EQ(s.caption(Control::FixedOperandButton), "R");
        play(s, std::string("next ") + c.random);
        CHECK_EQ(problemOnBoard(s), c.random);
    }
}
