// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one place where the tests build a session and read its board: a Session with alarms that
// only remember when they would ring, a clock the test steps, and a random source that hands out
// the numbers a test queued. Every test goes through this struct, so a change in how a session is made, or in
// where its board lives, is met here alone.

#include "board.h"
#include "drillstate.h"
#include "metronome.h"
#include "randomsource.h"
#include "session.h"

#include <deque>
#include <string>

// Hands out the queued numbers in order; counts the draws made beyond them (which give 0).
class ScriptedRandom final : public RandomSource
{
public:
    double uniform() override
    {
        if (queued.empty()) {
            ++overdrawn;
            return 0.0;
        }
        const double r = queued.front();
        queued.pop_front();
        return r;
    }
    std::deque<double> queued;
    int overdrawn = 0;
};

// An alarm as a front end's timer: set for a moment on the test's clock, or not set.
class TestAlarm final : public Alarm
{
public:
    explicit TestAlarm(const Milliseconds &clock)
        : m_clock(clock)
    {
    }
    void wakeIn(Milliseconds delay) override { ringsAt = m_clock + delay; }
    void cancel() override { ringsAt = -1; }
    Milliseconds ringsAt = -1;

private:
    const Milliseconds &m_clock;
};

struct TestSession {
    Milliseconds now = 0; // the front end's monotonic clock, stepped by the tests
    TestAlarm introAlarm{now};
    TestAlarm countdownAlarm{now};
    ScriptedRandom random;
    Session session{introAlarm, countdownAlarm, random};
    const Board &board = session.board();

    TestSession() { session.load(now); }

    // A press as a front end delivers it, at the clock's time; returns what a screen reader is told.
    std::string press(Control control, int index = 0) { return session.press(control, index, now); }
    // One second of the timed test's countdown going by: the clock moves on a second and the
    // countdown's alarm wakes the session.
    std::string countdownSecond()
    {
        now += 1000;
        return session.countdownTick(now);
    }

    bool shown(Control control, int index = 0) const { return board.isShown(control, index); }
    std::string caption(Control control) const { return board.caption(control); }
    bool countdownRunning() const { return session.countdownTimer().isRunning(); }

    // Queues the draw that gives `value` out of `count` values starting at `first`.
    void willDraw(int value, int count, int first = 0)
    {
        random.queued.push_back((value - first + 0.5) / count);
    }
    // Queues a raw number r, 0 <= r < 1, for the edges of a range.
    void willDrawRaw(double r) { random.queued.push_back(r); }
    int drawsLeft() const { return int(random.queued.size()); }
    int overdrawn() const { return random.overdrawn; }

    // The counters, only to put a session where no learner could take it in a test's time
    // (counts near the 16-bit limits).
    DrillState &state() { return session.state(); }
};
