// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one place where the tests build a session and read its board: a Session on a MemoryBoard,
// with timers that only remember whether they run and a random source that hands out the numbers
// a test queued. Every test goes through this struct, so a change in how a session is made, or in
// where its board lives, is met here alone.

#include "board.h"
#include "drillstate.h"
#include "memoryboard.h"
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

class IdleTicker final : public Ticker
{
public:
    void start() override { active = true; }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    bool active = false;
};

struct TestSession {
    MemoryBoard board;
    IdleTicker introTimer;
    IdleTicker countdownTimer;
    ScriptedRandom random;
    Session session{board, introTimer, countdownTimer, random};

    TestSession() { session.load(); }

    // A press as a front end delivers it; returns what a screen reader is told.
    std::string press(Control control, int index = 0) { return session.press(control, index); }
    // One second of the timed test's countdown going by.
    std::string countdownSecond() { return session.countdownTick(); }

    bool shown(Control control, int index = 0) const { return board.isShown(control, index); }
    std::string caption(Control control) const { return board.caption(control); }
    bool countdownRunning() const { return countdownTimer.active; }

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
