// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The 16-bit counters at their limits: a count that reaches 32767 stays there, sums and the
// percentage are worked out wider than 16 bits, and posing goes on at the limit.

#include "check.h"
#include "play.h"

#include <cstdint>

// Counts put near the limits, then one press on 7 + 5. Catches the score's product formed in 16
// bits (wrong from 328 correct answers on), the total of the two counts summed in 16 bits (it
// wraps when both are large, and then every press would count), and a count that wraps to
// -32768 instead of staying at 32767.
TEST(countsNearTheLimits)
{
    struct Case {
        const char *name;
        int correct, wrong, problems;
        int key; // 12 is right
        const char *labels;
    };
    static const Case Cases[] = {
        {"328 of 400: the product passes 16 bits", 327, 72, 1000, 12, "328 72 82"},
        {"327 of 400", 327, 72, 1000, 3, "327 73 81"},
        {"1000 of 1001", 999, 1, 2000, 12, "1000 1 99"},
        {"32767 of 32767", 32766, 0, 32767, 12, "32767 0 100"},
        {"16384 of 32767", 16383, 16383, 32767, 12, "16384 16383 50"},
        {"1 of 32767", 0, 32766, 32767, 12, "1 32766 0"},
        {"caught up at the limit: not counted", 32767, 0, 32767, 3, "32767 0 100"},
        {"wrong count at the limit", 0, 32767, 32767, 12, "0 32767 0"},
        {"both large: their total passes 16 bits, not counted", 20000, 20000, 32767, 12, "20000 20000 50"},
        {"both at the limit", 32767, 32767, 32767, 3, "32767 32767 50"},
        {"a correct count at 32767 stays there", 32767, -1, 32767, 12, "32767 -1 100"},
        {"a wrong count at 32767 stays there", -1, 32767, 32767, 3, "-1 32767 0"},
        {"nothing counted at all: the score keeps its caption", 0, 0, 0, 12, "0 0 _"},
    };
    for (const Case &c : Cases) {
        ROW(c.name);
        TestSession s;
        play(s, "choose 7+5");
        s.state().correctCount = std::int16_t(c.correct);
        s.state().wrongCount = std::int16_t(c.wrong);
        s.state().problemCount = std::int16_t(c.problems);
        play(s, "key " + std::to_string(c.key));
        CHECK_EQ(scoreLabels(s), c.labels);
    }
}

// Problems posed with 32767 already posed: each is posed in full, and after choosing an operation
// presses still count, which they would not if the count of problems had wrapped to -32768.
TEST(posingAtTheLimit)
{
    struct Case {
        const char *name;
        const char *problem;
        const char *answer; // the presses that answer it right
    };
    static const Case Cases[] = {
        {"addition", "6+8", "key 14"},
        {"subtraction", "15-7", "key 8"},
        {"multiplication", "8x7", "tens 5 ones 6"},
        {"division", "63/9", "key 7"},
    };
    for (const Case &c : Cases) {
        ROW(c.name);
        TestSession s;
        play(s, "choose 1+1 key 2");
        s.state().problemCount = 32767;
        play(s, std::string("menu choose ") + c.problem);
        CHECK_EQ(problemOnBoard(s), c.problem);
        play(s, std::string("next ") + c.problem);
        CHECK_EQ(problemOnBoard(s), c.problem);
        play(s, std::string(c.answer) + " " + c.answer);
        CHECK_EQ(scoreLabels(s), "2 0 100");
        CHECK_EQ(marks(s), "ring");
    }
}

// The whole way there by presses: 32767 problems, each answered right at once. Then a further
// problem leaves the count of problems at 32767, so its answer is not counted; choosing an
// operation zeroes the counts and presses count again.
TEST(thirtyTwoThousandProblems)
{
    TestSession s;
    s.willDraw(1, 10);
    s.willDraw(1, 10);
    s.press(Control::OperationButton, int(Operation::Addition));
    s.press(Control::AnswerKey, 2);
    for (int posed = 1; posed < 32767; ++posed) {
        s.willDraw(1, 10);
        s.willDraw(1, 10);
        s.press(Control::NextProblemButton, int(Operation::Addition));
        s.press(Control::AnswerKey, 2);
    }
    CHECK_EQ(scoreLabels(s), "32767 0 100");
    play(s, "next 1+1 key 2 key 3");
    CHECK_EQ(scoreLabels(s), "32767 0 100");
    CHECK_EQ(marks(s), "ring cross");
    play(s, "menu choose 4+4 key 8 key 8 key 1");
    CHECK_EQ(scoreLabels(s), "2 1 66");
    CHECK_EQ(s.drawsLeft(), 0);
}
