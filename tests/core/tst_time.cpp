// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Time as the session keeps it: the front end's alarm only wakes the session, with the time on
// its monotonic clock, and the session works out which seconds and frames have fallen due. The
// clock is stepped by hand, so wake-ups come exactly as early or as late as each row says.

#include "check.h"
#include "layout.h"
#include "play.h"

#include <string>
#include <vector>

namespace {

std::string answered(int n)
{
    std::string script;
    for (int i = 0; i < n; ++i)
        script += " key 2 next 1+1";
    return script;
}

// A test started at the clock's time 10 000 ms, after 21 right answers.
constexpr Milliseconds Start = 10000;
void startTestAt(TestSession &s, Milliseconds at)
{
    play(s, "choose 1+1" + answered(21));
    s.now = at;
    play(s, "test");
}

// The ball's place shown on the stage: -1 for none, -2 for several.
int ballShown(const TestSession &s)
{
    int found = -1;
    for (int place = 0; place < Layout::memberCount(Control::IntroBall); ++place) {
        if (s.shown(Control::IntroBall, place))
            found = found == -1 ? place : -2;
    }
    return found;
}

} // namespace

// Wake-ups at the given times after the test's start. Catches a session that counts wake-ups
// instead of time (an early wake-up takes a second off, a late one that stands for two seconds
// gives one), an alarm set one interval from a late wake-up instead of for the next due second
// (every later second slips), and a test that ends before or after 31 s.
TEST(countdownSeconds)
{
    struct Case {
        const char *name;
        std::vector<Milliseconds> wakes;
        const char *caption; // "" when the countdown is gone
        Milliseconds alarm;  // when the countdown's alarm rings next, -1 for not set
    };
    static const Case Cases[] = {
        {"started: rings at 1 s", {}, "30", 1000},
        {"a wake-up 1 ms early", {999}, "30", 1000},
        {"on time", {1000}, "29", 2000},
        {"late by 600 ms: the next still at 2 s", {1600}, "29", 2000},
        {"one wake-up for two seconds", {2000}, "28", 3000},
        {"early and then on time", {999, 1000, 1999, 2000}, "28", 3000},
        {"a held-up page: ten seconds at once", {10050}, "20", 11000},
        {"the 0 stays a whole second", {30000, 30999}, "0", 31000},
        {"ends 31 s after the start", {30000, 31000}, "", -1},
        {"ends on one late wake-up", {45000}, "", -1},
    };
    for (const Case &c : Cases) {
        ROW(c.name);
        TestSession s;
        startTestAt(s, Start);
        for (Milliseconds wake : c.wakes) {
            s.now = Start + wake;
            s.session.countdownTick(s.now);
        }
        const bool running = *c.caption != '\0';
        CHECK_EQ(s.countdownRunning(), running);
        CHECK_EQ(s.shown(Control::Countdown), running);
        if (running)
            CHECK_EQ(s.caption(Control::Countdown), c.caption);
        else
            CHECK_EQ(s.caption(Control::Score), "９級"); // no answer given in the test
        CHECK_EQ(s.countdownAlarm.ringsAt, c.alarm < 0 ? -1 : Start + c.alarm);
    }
}

// Starting again while a test runs (21 right answers within it, the next problem, テスト) starts
// the seconds afresh: the new "30" stays a whole second and the test ends 31 s after the restart.
// Catches a restart that keeps the old test's phase, so the first second is only what was left of
// the old one, and one whose end is counted from the first start.
TEST(restartedCountdown)
{
    struct Case {
        const char *name;
        Milliseconds afterRestart;
        const char *caption;
    };
    static const Case Cases[] = {
        {"just restarted", 0, "30"},
        {"the first second is a whole second", 999, "30"},
        {"one second", 1000, "29"},
        {"30.999 s: 0", 30999, "0"},
        {"31 s: over", 31000, ""},
    };
    for (const Case &c : Cases) {
        ROW(c.name);
        TestSession s;
        startTestAt(s, Start);
        s.now = Start + 5600; // five seconds gone, and part of the sixth
        s.session.countdownTick(s.now);
        CHECK_EQ(s.caption(Control::Countdown), "25");
        play(s, answered(21));
        CHECK(s.shown(Control::TestButton));
        const Milliseconds restart = s.now;
        CHECK_EQ(play(s, "test"), "テスト。30びょう");
        CHECK_EQ(s.caption(Control::Countdown), "30");
        CHECK_EQ(s.countdownAlarm.ringsAt, restart + 1000);
        s.now = restart + c.afterRestart;
        s.session.countdownTick(s.now);
        const bool running = *c.caption != '\0';
        CHECK_EQ(s.countdownRunning(), running);
        if (running)
            CHECK_EQ(s.caption(Control::Countdown), c.caption);
    }
}

// A wake-up with no test running changes nothing: neither a stray countdown second (which would
// write a title and zero the counts) nor anything else.
TEST(countdownAlarmWithoutTest)
{
    TestSession s;
    play(s, "choose 7+5 key 12");
    const std::string before = scoreLabels(s);
    s.now += 5000;
    CHECK_EQ(s.session.countdownTick(s.now), "");
    CHECK_EQ(scoreLabels(s), before);
    CHECK_EQ(s.caption(Control::Countdown), "");
    CHECK_EQ(s.countdownAlarm.ringsAt, -1);
}

// The opening's frames, one every 100 ms from the load, whatever the wake-ups. Catches frames
// counted per wake-up (a slow start would stretch the opening) and an alarm left set once the
// stage is gone (the program would wake ten times a second for nothing).
TEST(openingFrames)
{
    struct Case {
        const char *name;
        std::vector<Milliseconds> wakes;
        int ball;            // the ball's place shown, -1 for none
        bool stage;
        Milliseconds alarm;  // -1 for not set
    };
    static const Case Cases[] = {
        {"loaded: the first frame due at 100 ms", {}, -1, true, 100},
        {"early", {99}, -1, true, 100},
        {"the first frame", {100}, 0, true, 200},
        {"late: two frames at once, the next on time", {250}, 1, true, 300},
        {"frame 11", {1100}, 10, true, 1200},
        {"the stage gone at 1.2 s", {1100, 1200}, -1, false, -1},
        {"one wake-up after a second and a half", {1500}, -1, false, -1},
    };
    for (const Case &c : Cases) {
        ROW(c.name);
        TestSession s;
        for (Milliseconds wake : c.wakes) {
            s.now = wake;
            s.session.introTick(s.now);
        }
        CHECK_EQ(ballShown(s), c.ball);
        CHECK_EQ(s.shown(Control::IntroStage), c.stage);
        CHECK_EQ(s.introAlarm.ringsAt, c.alarm);
    }
}
