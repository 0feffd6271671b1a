// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drill's core as the web page reaches it: a handful of C functions over one Session. The
// page builds its form from the layout this module hands out, sends it presses and alarm
// wake-ups with the time of its monotonic clock, hears of every change to the board through
// Module.boardChanged, which carries the member's new state, and is told when to wake the
// session next through Module.alarmChanged. The page never asks the core what it shows.

#include "layout.h"
#include "layoutjson.h"
#include "randomsource.h"
#include "session.h"

#include <emscripten.h>

#include <deque>
#include <string>

namespace {

// The texts are handed over as pointers into the module's memory, valid for the call only.
EM_JS(void, notifyBoardChanged,
      (int control, int index, bool shown, const char *caption, int captionLength, const char *spokenName,
       int spokenNameLength),
      {
          Module.boardChanged(control, index, shown, UTF8ToString(caption, captionLength),
                              UTF8ToString(spokenName, spokenNameLength));
      });
EM_JS(void, notifyAlarmChanged, (int alarm, double delay), { Module.alarmChanged(alarm, delay); });

enum AlarmId { IntroAlarm = 0, CountdownAlarm = 1 };

// The page keeps the real timer; this side only says when it should wake the session (a delay
// of -1: not at all).
class PageAlarm final : public Alarm
{
public:
    explicit PageAlarm(AlarmId id)
        : m_id(id)
    {
    }
    void wakeIn(Milliseconds delay) override { notifyAlarmChanged(m_id, double(delay)); }
    void cancel() override { notifyAlarmChanged(m_id, -1); }

private:
    AlarmId m_id;
};

// The program's clock-seeded source, unless a test has queued the numbers the next draws give.
class PageRandom final : public RandomSource
{
public:
    double uniform() override
    {
        if (queued.empty())
            return m_clock.uniform();
        const double r = queued.front();
        queued.pop_front();
        return r;
    }
    std::deque<double> queued;

private:
    ClockSeededRandom m_clock;
};

struct Page {
    PageAlarm introAlarm{IntroAlarm};
    PageAlarm countdownAlarm{CountdownAlarm};
    PageRandom random;
    Session session{introAlarm, countdownAlarm, random};
    std::string said; // the last text handed to the page, alive until the next call
};

Page &page()
{
    static Page *instance = [] {
        auto *made = new Page;
        made->session.board().changed = [](const BoardChange &change) {
            notifyBoardChanged(int(change.control), change.index, change.shown, change.caption.data(),
                               int(change.caption.size()), change.spokenName.data(),
                               int(change.spokenName.size()));
        };
        return made;
    }();
    return *instance;
}

bool isControl(int control)
{
    return control >= 0 && control < ControlCount;
}

const char *handOver(std::string text)
{
    page().said = std::move(text);
    return page().said.c_str();
}

} // namespace

extern "C" {

// The layout table and the window's constants, as JSON.
EMSCRIPTEN_KEEPALIVE const char *shisoku_layout()
{
    static const std::string json = Layout::json();
    return json.c_str();
}

// Every time is in milliseconds on the page's monotonic clock (performance.now()).

// The window's first state; the board reports every member it hides.
EMSCRIPTEN_KEEPALIVE void shisoku_load(double now)
{
    page().session.load(Milliseconds(now));
}

// A press of a button; returns what a screen reader should say (UTF-8, maybe empty).
EMSCRIPTEN_KEEPALIVE const char *shisoku_press(int control, int index, double now)
{
    if (!isControl(control))
        return handOver({});
    return handOver(page().session.press(Control(control), index, Milliseconds(now)));
}

EMSCRIPTEN_KEEPALIVE void shisoku_intro_tick(double now)
{
    page().session.introTick(Milliseconds(now));
}

EMSCRIPTEN_KEEPALIVE const char *shisoku_countdown_tick(double now)
{
    return handOver(page().session.countdownTick(Milliseconds(now)));
}

#ifdef SHISOKU_TEST_HOOKS
// For tests: the next draw gives r (0 <= r < 1) instead of a clock-seeded number.
EMSCRIPTEN_KEEPALIVE void shisoku_queue_draw(double r)
{
    page().random.queued.push_back(r);
}

// For tests: how many queued draws are still unused.
EMSCRIPTEN_KEEPALIVE int shisoku_queued_draws()
{
    return int(page().random.queued.size());
}
#endif

} // extern "C"
