// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared by the two start-up probes, so the real window and the bare one are timed the same way.
//
// The launcher (bench/launch) puts its CLOCK_MONOTONIC reading taken just before fork() into
// SHISOKU_BENCH_T0_NS. The probe watches the top-level window's first expose or update request
// that paints the widget, lets it paint and flush, and then prints the time since that reading:
// "first-paint-ms <value>". It quits SHISOKU_BENCH_LINGER_MS later (default 0), so the launcher's
// peak-memory reading can cover a window that has run for a while.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <ctime>

class FirstPaintProbe : public QObject
{
public:
    explicit FirstPaintProbe(QWidget *window)
        : m_widget(window)
    {
        window->installEventFilter(this);
    }

    // Call after show(), once the platform window exists.
    void watch() { m_widget->windowHandle()->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget) {
            if (event->type() == QEvent::Paint)
                m_painted = true;
            return false;
        }
        if (m_done || (event->type() != QEvent::Expose && event->type() != QEvent::UpdateRequest))
            return false;
        // Deliver the event here, so that painting and flushing are over when the clock is read.
        m_painted = false;
        static_cast<QObject *>(watched)->event(event);
        if (m_painted) {
            m_done = true;
            std::printf("first-paint-ms %.3f\n", (nowNs() - startNs()) / 1e6);
            std::fflush(stdout);
            const int linger = qEnvironmentVariableIntValue("SHISOKU_BENCH_LINGER_MS");
            QTimer::singleShot(linger, qApp, &QCoreApplication::quit);
        }
        return true;
    }

private:
    static long long nowNs()
    {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return ts.tv_sec * 1000000000LL + ts.tv_nsec;
    }
    static long long startNs()
    {
        bool ok = false;
        const long long t0 = qEnvironmentVariable("SHISOKU_BENCH_T0_NS").toLongLong(&ok);
        return ok ? t0 : nowNs();
    }

    QWidget *m_widget;
    bool m_painted = false;
    bool m_done = false;
};
