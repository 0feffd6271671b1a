// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Judging answers (marks and the revealed answer), the counting rule and the score labels.

#include "check.h"
#include "play.h"

// What a press shows. Catches a mark the wrong way round, a mark that hides the other one, a
// reveal with a leading zero or the wrong place, the two-digit check judging the tens of a
// product below 10, or forgetting the tens digit the pad set on an earlier problem.
TEST(judging)
{
    struct Case {
        const char *name;
        const char *script;
        const char *marks;
        const char *revealed;
    };
    static const Case Cases[] = {
        {"7 + 5 answered 12", "choose 7+5 key 12", "ring", "12"},
        {"9 - 4 answered 6", "choose 9-4 key 6", "cross", "5"},
        {"wrong then right: both marks", "choose 9-4 key 6 key 5", "ring cross", "5"},
        {"right then wrong: both marks", "choose 7+5 key 12 key 11", "ring cross", "12"},
        {"right twice: the same reveal", "choose 7+5 key 12 key 12", "ring", "12"},
        {"3 + 7 answered 10", "choose 3+7 key 10", "ring", "10"},
        {"0 + 0 answered 20", "choose 0+0 key 20", "cross", "0"},
        {"0 + 0 answered 0", "choose 0+0 key 0", "ring", "0"},
        {"19 - 0 answered 19", "choose 19-0 key 19", "ring", "19"},
        {"56 / 7 answered 8", "choose 56/7 key 8", "ring", "8"},
        {"0 / 3 answered 1", "choose 0/3 key 1", "cross", "0"},
        {"the next problem hides marks and answer", "choose 9-4 key 6 key 5 next 13-6", "", ""},
        {"9 x 9: tens 8, ones 1", "choose 9x9 tens 8 ones 1", "ring", "81"},
        {"9 x 9: ones 1 alone after load", "choose 9x9 ones 1", "cross", "81"},
        {"9 x 9: tens right, ones wrong", "choose 9x9 tens 8 ones 2", "cross", "81"},
        {"9 x 9: tens wrong, then put right", "choose 9x9 tens 7 ones 1 tens 8 ones 1", "ring cross", "81"},
        {"9 x 9: the tens pad alone judges nothing", "choose 9x9 tens 8", "", ""},
        {"3 x 2: ones 6, tens never pressed", "choose 3x2 ones 6", "ring", "6"},
        {"3 x 2: ones 6 whatever the tens", "choose 3x2 tens 4 ones 6", "ring", "6"},
        {"3 x 2: ones 7", "choose 3x2 ones 7", "cross", "6"},
        {"0 x 5: tens 3, ones 0", "choose 0x5 tens 3 ones 0", "ring", "0"},
        {"5 x 2: tens 1, ones 0", "choose 5x2 tens 1 ones 0", "ring", "10"},
        {"3 x 9 judged with the tens of 7 x 4", "choose 7x4 tens 2 ones 8 next 3x9 ones 7", "ring", "27"},
        {"4 x 9 judged with the tens of 7 x 4", "choose 7x4 tens 2 ones 8 next 4x9 ones 6", "cross", "36"},
        {"the tens kept through the menu", "choose 7x4 tens 2 ones 8 menu choose 3x9 ones 7", "ring", "27"},
    };
    for (const Case &c : Cases) {
        ROW(c.name);
        TestSession s;
        play(s, c.script);
        CHECK_EQ(marks(s), c.marks);
        CHECK_EQ(revealed(s), c.revealed);
    }
}

// The counting rule and the three labels (correct, wrong, score). A press counts only while the
// counted answers are fewer than the problems posed. Catches a rule that counts every press, one
// that counts only the first press of a problem (so the catching up after zeroed counts is lost),
// the menu zeroing the counts, choosing an operation keeping them, a label not refreshed on an
// uncounted press, and a percentage rounded instead of cut (2 of 3 is 66).
TEST(counting)
{
    struct Case {
        const char *name;
        const char *script;
        const char *labels; // correct, wrong, score; "_" for an empty caption
    };
    static const Case Cases[] = {
        {"first press right", "choose 7+5 key 12", "1 0 100"},
        {"first press wrong", "choose 7+5 key 3", "0 1 0"},
        {"later presses on one problem are judged, not counted", "choose 7+5 key 12 key 3 key 4 key 12", "1 0 100"},
        {"wrong then right counts the wrong", "choose 7+5 key 3 key 12", "0 1 0"},
        {"1 of 3", "choose 1+1 key 2 next 1+1 key 3 key 2 next 1+1 key 0", "1 2 33"},
        {"2 of 3: cut, not rounded", "choose 1+1 key 2 next 1+1 key 2 next 1+1 key 0", "2 1 66"},
        {"3 of 3", "choose 1+1 key 2 next 1+1 key 2 next 1+1 key 2", "3 0 100"},
        {"0 of 4", "choose 1+1 key 0 next 1+1 key 1 next 1+1 key 3 next 1+1 key 20", "0 4 0"},
        {"1 of 7: 14", "choose 1+1 key 2 next 1+1 key 0 next 1+1 key 0 next 1+1 key 0 next 1+1 key 0 next 1+1 key 0 next 1+1 key 0",
         "1 6 14"},
        {"next without an answer counts nothing", "choose 1+1 key 2 next 1+1 next 1+1", "1 0 100"},
        {"unanswered problems let later presses count", "choose 1+1 next 1+1 next 1+1 key 2 key 2 key 0 key 2", "2 1 66"},
        {"after choosing with 10 posed, three presses count",
         "choose 1+1 next 1+1 next 1+1 next 1+1 next 1+1 next 1+1 next 1+1 next 1+1 next 1+1 menu choose 1+1 key 2 key 2 key 2",
         "3 0 100"},
        {"catching up stops at the problems posed", "choose 1+1 next 1+1 menu choose 1+1 key 2 key 2 key 2 key 0 key 0", "3 0 100"},
        {"catching up across problems", "choose 1+1 next 1+1 next 1+1 menu choose 1+1 key 0 key 2 next 2+2 key 4 key 4 key 1", "3 2 60"},
        {"catching up on two-digit answers", "choose 1+1 key 2 next 1+1 menu choose 3x2 ones 6 ones 6 ones 6 ones 5", "3 0 100"},
        {"division counts the same way", "choose 56/7 key 8 key 8 next 0/3 key 0 key 1", "2 0 100"},
        {"the menu keeps counts and captions", "choose 1+1 key 2 next 1+1 key 0 menu", "1 1 50"},
        {"choosing an operation zeroes and empties", "choose 1+1 key 2 next 1+1 key 0 menu choose 3x2", "_ _ _"},
        {"empty until the first judged answer", "choose 1+1 key 2 menu choose 1+1 next 1+1 next 1+1", "_ _ _"},
        {"the first judged answer after choosing", "choose 1+1 key 0 menu choose 1+1 next 1+1 key 2", "1 0 100"},
        {"the tens pad alone leaves the labels", "choose 9x9 tens 8", "_ _ _"},
    };
    for (const Case &c : Cases) {
        ROW(c.name);
        TestSession s;
        play(s, c.script);
        CHECK_EQ(scoreLabels(s), c.labels);
        // The labels are on the board exactly while a problem is.
        const bool onBoard = s.shown(Control::FirstOnesAndSigns, Symbol::Equals);
        for (Control label : {Control::CorrectCount, Control::WrongCount, Control::Score})
            CHECK_EQ(s.shown(label), onBoard);
    }
}

// The percentage over many answers: n right of m, each the first press of its own problem.
// Catches a score worked out from the wrong count, over the problems posed, or rounded.
TEST(scorePercentage)
{
    struct Case {
        const char *name;
        int right;
        int wrong;
        const char *score;
    };
    static const Case Cases[] = {
        {"1 of 1", 1, 0, "100"},  {"0 of 1", 0, 1, "0"},     {"1 of 2", 1, 1, "50"},
        {"1 of 3", 1, 2, "33"},   {"2 of 3", 2, 1, "66"},    {"5 of 6: 83", 5, 1, "83"},
        {"1 of 6: 16", 1, 5, "16"}, {"99 of 100", 99, 1, "99"}, {"199 of 200: 99", 199, 1, "99"},
        {"1 of 101: 0", 1, 100, "0"},
    };
    for (const Case &c : Cases) {
        ROW(c.name);
        TestSession s;
        play(s, "choose 1+1");
        for (int i = 0; i < c.right + c.wrong; ++i) {
            if (i > 0)
                play(s, "next 1+1");
            play(s, i < c.right ? "key 2" : "key 3");
        }
        CHECK_EQ(s.caption(Control::CorrectCount), std::to_string(c.right));
        CHECK_EQ(s.caption(Control::WrongCount), std::to_string(c.wrong));
        CHECK_EQ(s.caption(Control::Score), c.score);
    }
}
