// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drill's core as the web page reaches it: a handful of C functions over one Session on a
// MemoryBoard. The page builds its form from the layout this module hands out, sends it presses
// and timer ticks, and hears of every change to the board through Module.boardChanged and of
// every timer started or stopped through Module.tickerChanged.

#include "layout.h"
#include "layoutjson.h"
#include "memoryboard.h"
#include "randomsource.h"
#include "session.h"
#include "spokenwords.h"

#include <emscripten.h>

#include <deque>
#include <string>

namespace {

EM_JS(void, notifyBoardChanged, (int control, int index), { Module.boardChanged(control, index); });
EM_JS(void, notifyTickerChanged, (int ticker, bool active), { Module.tickerChanged(ticker, active); });

enum TickerId { IntroTicker = 0, CountdownTicker = 1 };

// The page keeps the real timer; this side only says when it should run.
class PageTicker final : public Ticker
{
public:
    explicit PageTicker(TickerId id)
        : m_id(id)
    {
    }
    void start() override
    {
        m_active = true;
        notifyTickerChanged(m_id, true);
    }
    void stop() override
    {
        if (!m_active)
            return;
        m_active = false;
        notifyTickerChanged(m_id, false);
    }
    bool isActive() const override { return m_active; }

private:
    TickerId m_id;
    bool m_active = false;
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
    MemoryBoard board;
    PageTicker introTimer{IntroTicker};
    PageTicker countdownTimer{CountdownTicker};
    PageRandom random;
    Session session{board, introTimer, countdownTimer, random};
    std::string said; // the last text handed to the page, alive until the next call
};

Page &page()
{
    static Page *instance = [] {
        auto *made = new Page;
        made->board.changed = [](Control control, int index) { notifyBoardChanged(int(control), index); };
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

// The window's first state; the board reports every member it hides.
EMSCRIPTEN_KEEPALIVE void shisoku_load()
{
    page().session.load();
}

// A press of a button; returns what a screen reader should say (UTF-8, maybe empty).
EMSCRIPTEN_KEEPALIVE const char *shisoku_press(int control, int index)
{
    if (!isControl(control))
        return handOver({});
    return handOver(page().session.press(Control(control), index));
}

EMSCRIPTEN_KEEPALIVE void shisoku_intro_tick()
{
    page().session.introTick();
}

EMSCRIPTEN_KEEPALIVE const char *shisoku_countdown_tick()
{
    return handOver(page().session.countdownTick());
}

EMSCRIPTEN_KEEPALIVE int shisoku_is_shown(int control, int index)
{
    return isControl(control) && page().board.isShown(Control(control), index);
}

EMSCRIPTEN_KEEPALIVE const char *shisoku_caption(int control)
{
    return handOver(isControl(control) ? page().board.caption(Control(control)) : std::string());
}

// The accessible name of a label or button as its caption now reads ("せいかい 3").
EMSCRIPTEN_KEEPALIVE const char *shisoku_caption_name(int control)
{
    if (!isControl(control))
        return handOver({});
    return handOver(SpokenWords::nameWithCaption(Control(control), page().board.caption(Control(control))));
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
