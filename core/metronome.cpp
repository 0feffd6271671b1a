// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "metronome.h"

#include <algorithm>

Metronome::Metronome(Alarm &alarm, Milliseconds interval)
    : m_alarm(alarm)
    , m_interval(interval)
{
}

// Resets the delivered count, so the first tick falls due at now plus one interval.
void Metronome::start(Milliseconds now)
{
    m_started = now;
    m_delivered = 0;
    m_running = true;
    m_alarm.wakeIn(m_interval);
}

void Metronome::stop()
{
    if (!m_running)
        return;
    m_running = false;
    m_alarm.cancel();
}

// Yields at most one tick per call: with a start at 0, an interval of 1000 and now 2500, the first
// two calls return true (due 1000, then 2000) and the third false (due 3000).
bool Metronome::takeDueTick(Milliseconds now)
{
    if (!m_running || now < due())
        return false;
    ++m_delivered;
    return true;
}

void Metronome::rearm(Milliseconds now)
{
    // Clamped to 0 when a tick is already overdue.
    if (m_running)
        m_alarm.wakeIn(std::max<Milliseconds>(0, due() - now));
}
