// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "metronome.h"

#include <QTimer>

// The core's alarm on a single-shot QTimer, which wakes the window's thread.
class TimerAlarm final : public Alarm
{
public:
    explicit TimerAlarm(QTimer &timer)
        : m_timer(timer)
    {
        m_timer.setSingleShot(true);
    }

    void wakeIn(Milliseconds delay) override { m_timer.start(int(delay)); }
    void cancel() override { m_timer.stop(); }

private:
    QTimer &m_timer;
};
