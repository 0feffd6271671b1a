// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The timed test: the test button after 21 right answers, the 30-second countdown and its end,
// and the rank title at every boundary.

#include "check.h"
#include "play.h"

#include <cstdint>

namespace {

// `n` problems of 1 + 1, each answered `answer` and followed by the next one.
std::string answered(int n, const char *answer = "key 2")
{
    std::string script;
    for (int i = 0; i < n; ++i)
        script += std::string(" ") + answer + " next 1+1";
    return script;
}

// 21 right answers, the next problem that shows the test button, and its press.
void startTest(TestSession &s)
{
    play(s, "choose 1+1" + answered(21));
    CHECK(s.shown(Control::TestButton));
    play(s, "test");
    CHECK(s.countdownRunning());
}

} // namespace

// When the test button is there. Catches a threshold of 20 or 22, a button shown by the answer
// itself rather than by the next problem, wrong answers counted towards it, and a back button
// that leaves it shown.
TEST(testButtonUnlock)
{
    struct Case {
        const char *name;
        std::string script;
        bool shown;
    };
    const std::string twenty = "choose 1+1" + answered(20);
    const std::string twentyOne = "choose 1+1" + answered(21);
    const Case Cases[] = {
        {"at load", "", false},
        {"20 right, then the next problem", twenty, false},
        {"21 right: the answer alone", twenty + " key 2", false},
        {"21 right, then the next problem", twentyOne, true},
        {"20 right and 5 wrong", twenty + answered(5, "key 3"), false},
        {"21 right and a wrong", twentyOne + " key 0 next 1+1", true},
        {"21 right, a problem skipped", twentyOne + " next 1+1", true},
        {"40 right", "choose 1+1" + answered(40), true},
        {"21 right, back to the menu", twentyOne + " menu", false},
        {"21 right, menu, an operation chosen", twentyOne + " menu choose 3x2", false},
        {"21 right, menu, chosen, the next problem", twentyOne + " menu choose 3x2 next 3x2", false},
    };
    for (const Case &c : Cases) {
        ROW(c.name);
        TestSession s;
        play(s, c.script);
        CHECK_EQ(s.shown(Control::TestButton), c.shown);
    }
}

// Repeated presses unlock it too: after choosing with 26 problems posed,
// 21 presses of the right key on one problem all count, and the next problem shows the button.
TEST(unlockByCatchingUp)
{
    TestSession s;
    play(s, "choose 1+1" + answered(25, "") + " menu choose 1+1");
    for (int i = 0; i < 21; ++i)
        play(s, "key 2");
    CHECK_EQ(s.caption(Control::CorrectCount), "21");
    CHECK(!s.shown(Control::TestButton));
    play(s, "next 1+1");
    CHECK(s.shown(Control::TestButton));
}

// The test button pressed with the counts as they are. Catches a test started on a button left
// shown after the counts were zeroed (the end of a test), or not started at 21.
TEST(testButtonPress)
{
    struct Case {
        const char *name;
        int correctAtPress;
        bool starts;
    };
    static const Case Cases[] = {
        {"0 counted right", 0, false},
        {"20 counted right", 20, false},
        {"21 counted right", 21, true},
        {"40 counted right", 40, true},
    };
    for (const Case &c : Cases) {
        ROW(c.name);
        TestSession s;
        play(s, "choose 1+1" + answered(21) + " selector selector");
        s.state().correctCount = std::int16_t(c.correctAtPress);
        play(s, "test");
        CHECK_EQ(s.countdownRunning(), c.starts);
        CHECK_EQ(s.shown(Control::Countdown), c.starts);
        CHECK_EQ(s.shown(Control::TestButton), !c.starts);
        CHECK_EQ(s.caption(Control::FixedOperandButton), c.starts ? "R" : "2");
        CHECK_EQ(scoreLabels(s), c.starts ? "_ _ _" : "21 0 100");
    }
}

// The countdown after n seconds of a test with 3 right answers. Catches a test that ends at 0
// (the "0" must stay up for a whole second), one a second too long, a countdown starting at 29
// or 31, a count shown with a leading zero, and an end that forgets the title or the timer.
TEST(countdown)
{
    struct Case {
        const char *name;
        int seconds;
        bool shown;
        const char *caption;
        const char *score;
    };
    static const Case Cases[] = {
        {"at the start", 0, true, "30", "100"},
        {"1 second", 1, true, "29", "100"},
        {"21 seconds: no leading zero", 21, true, "9", "100"},
        {"29 seconds", 29, true, "1", "100"},
        {"30 seconds: 0 still shown", 30, true, "0", "100"},
        {"31 seconds: the end", 31, false, "-1", "８級"},
    };
    for (const Case &c : Cases) {
        ROW(c.name);
        TestSession s;
        startTest(s);
        CHECK_EQ(s.caption(Control::Countdown), "30");
        play(s, "key 2 next 1+1 key 2 next 1+1 key 2");
        for (int i = 0; i < c.seconds; ++i)
            s.countdownSecond();
        CHECK_EQ(s.shown(Control::Countdown), c.shown);
        CHECK_EQ(s.countdownRunning(), c.shown);
        if (c.shown)
            CHECK_EQ(s.caption(Control::Countdown), c.caption);
        CHECK_EQ(s.caption(Control::Score), c.score);
        // The counts of the test stay on their labels; the next answer counts from zero again.
        CHECK_EQ(s.caption(Control::CorrectCount), "3");
        play(s, "next 1+1 key 0");
        CHECK_EQ(scoreLabels(s), c.shown ? "3 1 75" : "0 1 0");
    }
}

// The title for the right answers counted in the test, at both sides of every boundary. Catches
// any boundary moved by one (名人 at 21, ８級 from 0, ...), two titles swapped, and a title
// worked out from all answers rather than the right ones.
TEST(rankTitles)
{
    struct Case {
        const char *name;
        int right;
        int wrong;
        const char *title;
    };
    static const Case Cases[] = {
        {"0", 0, 0, "９級"},      {"0 right, 5 wrong", 0, 5, "９級"},
        {"1", 1, 0, "８級"},      {"3", 3, 0, "８級"},       {"3 right, 9 wrong", 3, 9, "８級"},
        {"4", 4, 0, "７級"},      {"6", 6, 0, "７級"},       {"7", 7, 0, "６級"},
        {"8", 8, 0, "６級"},      {"9", 9, 0, "５級"},       {"10", 10, 0, "５級"},
        {"11", 11, 0, "４級"},    {"12", 12, 0, "４級"},     {"13", 13, 0, "３級"},
        {"14", 14, 0, "２級"},    {"15", 15, 0, "１級"},     {"16", 16, 0, "１級"},
        {"17", 17, 0, "初段"},    {"18", 18, 0, "２段"},     {"19", 19, 0, "３段"},
        {"20", 20, 0, "名人"},    {"21", 21, 0, "名人"},     {"40", 40, 0, "名人"},
    };
    for (const Case &c : Cases) {
        ROW(c.name);
        TestSession s;
        startTest(s);
        play(s, answered(c.right) + answered(c.wrong, "key 3"));
        for (int i = 0; i < 31; ++i)
            s.countdownSecond();
        CHECK(!s.countdownRunning());
        CHECK_EQ(s.caption(Control::Score), c.title);
    }
}

// A count below zero, which no learner can make, earns no title: the score keeps its caption.
// Catches a title table whose last row takes every count.
TEST(noTitleBelowZero)
{
    for (const int correct : {-1, -32768}) {
        ROW(std::to_string(correct));
        TestSession s;
        startTest(s);
        play(s, "key 2");
        for (int i = 0; i < 30; ++i)
            s.countdownSecond();
        s.state().correctCount = std::int16_t(correct);
        s.countdownSecond();
        CHECK(!s.countdownRunning());
        CHECK_EQ(s.caption(Control::Score), "100");
    }
}

// What goes on during a test. Catches a back button or an operation button that stops the
// countdown, a restart that keeps the old seconds, and a title from before an operation chosen.
TEST(duringTheTest)
{
    struct Case {
        const char *name;
        std::string script; // after the start
        bool running;
        const char *countdown;
        const char *score;
    };
    const std::string restart = " seconds 10" + answered(21) + " test";
    const Case Cases[] = {
        {"the menu keeps it counting", "key 2 seconds 3 menu seconds 1", true, "26", "100"},
        {"the end in the menu writes the hidden title", "key 2 seconds 3 menu seconds 28", false, "-1", "８級"},
        {"choosing an operation keeps it counting", "key 2 seconds 5 menu choose 1+1", true, "25", ""},
        {"only answers after the choice make the title",
         "key 2 next 1+1 key 2 next 1+1 key 2 seconds 5 menu choose 1+1 key 2 seconds 26", false, "-1", "８級"},
        {"the button shown again restarts from 30", restart, true, "30", ""},
        {"a restarted test runs 31 seconds", restart + " seconds 30", true, "0", ""},
        {"a restarted test's end", restart + " seconds 31", false, "-1", "９級"},
    };
    for (const Case &c : Cases) {
        ROW(c.name);
        TestSession s;
        startTest(s);
        play(s, c.script);
        CHECK_EQ(s.countdownRunning(), c.running);
        CHECK_EQ(s.shown(Control::Countdown), c.running);
        CHECK_EQ(s.caption(Control::Countdown), c.countdown);
        CHECK_EQ(s.caption(Control::Score), c.score);
    }
}
