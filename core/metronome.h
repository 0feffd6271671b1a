// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Milliseconds on the front end's monotonic clock: only differences mean anything.
using Milliseconds = std::int64_t;

// A front end's timer, which only wakes the core: once, `delay` ms from now, replacing any
// earlier wake-up. The core works out on waking what has fallen due, so a wake-up that comes
// early or late changes nothing but when the change is seen.
class Alarm
{
public:
    virtual ~Alarm() = default;
    virtual void wakeIn(Milliseconds delay) = 0;
    virtual void cancel() = 0;
};

// An interval timer kept by the core: tick k falls due k intervals after the start, whenever the
// front end's alarm actually wakes, so a late wake-up never delays the ticks after it and an early
// one delivers nothing.
class Metronome
{
public:
    Metronome(Alarm &alarm, Milliseconds interval);

    // Starts ticking one interval after `now`; a start while running begins the phase afresh.
    void start(Milliseconds now);
    void stop();
    bool isRunning() const { return m_running; }
    Milliseconds interval() const { return m_interval; }

    // Whether one more tick has fallen due by `now`; counts it as delivered if so.
    bool takeDueTick(Milliseconds now);
    // Sets the alarm for the next tick that falls due after `now`, if still running.
    void rearm(Milliseconds now);

private:
    Milliseconds due() const { return m_started + (m_delivered + 1) * m_interval; }

    Alarm &m_alarm;
    Milliseconds m_interval;
    Milliseconds m_started = 0;
    std::int64_t m_delivered = 0;
    bool m_running = false;
};
