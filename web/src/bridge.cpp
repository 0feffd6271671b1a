// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drill's core as the web page reaches it: a handful of C functions over one Session on a
// MemoryBoard. The page builds its form from the layout this module hands out, sends it presses
// and timer ticks, and hears of every change to the board through Module.boardChanged and of
// every timer started or stopped through Module.tickerChanged.

#include "layout.h"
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

// JSON, written by hand: the table holds only numbers, booleans and short UTF-8 texts.
class Json
{
public:
    Json &raw(const char *text)
    {
        m_text += text;
        return *this;
    }
    Json &key(const char *name)
    {
        if (!m_text.empty() && m_text.back() != '{' && m_text.back() != '[')
            m_text += ',';
        m_text += '"';
        m_text += name;
        m_text += "\":";
        return *this;
    }
    Json &value(const std::string &text)
    {
        m_text += '"';
        for (char c : text) {
            if (c == '"' || c == '\\')
                m_text += '\\';
            m_text += c;
        }
        m_text += '"';
        return *this;
    }
    Json &value(const char *text) { return value(std::string(text)); }
    Json &value(int number)
    {
        m_text += std::to_string(number);
        return *this;
    }
    Json &value(double number)
    {
        // Point sizes have one decimal at most: 20.4.
        const int tenths = int(number * 10 + 0.5);
        m_text += std::to_string(tenths / 10);
        if (tenths % 10)
            m_text += '.' + std::to_string(tenths % 10);
        return *this;
    }
    Json &value(bool flag)
    {
        m_text += flag ? "true" : "false";
        return *this;
    }
    Json &separator()
    {
        if (m_text.back() != '[')
            m_text += ',';
        return *this;
    }
    const std::string &text() const { return m_text; }

private:
    std::string m_text;
};

// A colour as CSS names it: fixed ones as #rrggbb, the platform's by their system colour names.
std::string css(const Colour &colour)
{
    switch (colour.source) {
    case Colour::SystemButtonText:
        return "ButtonText";
    case Colour::SystemWindowBackground:
        return "Canvas";
    case Colour::Fixed:
        break;
    }
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text = "#";
    for (int shift = 20; shift >= 0; shift -= 4)
        text += Hex[(colour.rgb >> shift) & 0xF];
    return text;
}

const char *kindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Button:
        return "button";
    case ControlKind::Label:
        return "label";
    case ControlKind::PictureBox:
        return "picture";
    }
    return "";
}

std::string layoutJson()
{
    Json json;
    json.raw("{");
    json.key("face").value(Layout::FaceName);
    json.key("faceEnglish").value(Layout::FaceEnglishName);
    json.key("title").value(Layout::WindowTitle);
    json.key("applicationName").value(Layout::ApplicationName);
    json.key("clientWidth").value(Layout::ClientWidth);
    json.key("clientHeight").value(Layout::ClientHeight);
    json.key("twipsPerPixel").value(Layout::TwipsPerPixelAt96Dpi);
    json.key("introTimerMs").value(Layout::IntroTimerMs);
    json.key("countdownTimerMs").value(Layout::CountdownTimerMs);
    json.key("rows").raw("[");
    const auto rows = Layout::rows();
    for (const ControlRow &row : rows) {
        const ControlStyle &style = *row.style;
        const SpokenWords::Description words = SpokenWords::of(row.control, row.index);
        json.separator().raw("{");
        json.key("control").value(int(row.control));
        json.key("index").value(row.index);
        json.key("member").value(memberName(row.control, row.index));
        json.key("kind").value(kindName(style.kind));
        json.key("left").value(row.left);
        json.key("top").value(row.top);
        json.key("width").value(row.width);
        json.key("height").value(row.height);
        json.key("tabIndex").value(row.tabIndex);
        json.key("content").value(row.content);
        json.key("insideStage").value(Layout::isInsideStage(row.control));
        json.key("pointSize").value(style.pointSize);
        json.key("bold").value(style.bold);
        json.key("text").value(css(style.text));
        json.key("background").value(css(style.background));
        json.key("centred").value(style.alignment == Alignment::Centre);
        json.key("sunkenFrame").value(style.sunkenFrame);
        json.key("name").value(words.name);
        json.key("description").value(words.description);
        json.key("counts").value(words.counts);
        json.raw("}");
    }
    json.raw("]");
    // Stacking, lowest first, as positions in `rows`.
    json.key("stacking").raw("[");
    for (const ControlRow *row : Layout::stackingOrder())
        json.separator().value(int(row - rows.data()));
    json.raw("]}");
    return json.text();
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
    static const std::string json = layoutJson();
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

} // extern "C"
