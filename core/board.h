// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One member's new state, as a front end applies it: whether it is shown and, for a single
// label or button (member 0), its caption with the words a screen reader names it by.
struct BoardChange {
    Control control;
    int index;
    bool shown;
    std::string_view caption;    // empty for a picture box or a member beyond 0
    std::string_view spokenName; // e.g. "せいかい 3" for a count; empty where the name is fixed
};

// The window as the drill sees it, held here and nowhere else: which members are shown and what
// each single control's caption says. It starts as a freshly built window does (every member
// shown, every caption as the layout table gives it) and reports each change that alters it,
// so a front end draws the changes and never has to be asked what it shows.
class Board
{
public:
    Board();

    void setShown(Control control, int index, bool shown);
    void show(Control control, int index = 0) { setShown(control, index, true); }
    void hide(Control control, int index = 0) { setShown(control, index, false); }
    bool isShown(Control control, int index = 0) const;

    // Only single controls (member 0) have captions the drill changes.
    void setCaption(Control control, const std::string &utf8);
    const std::string &caption(Control control) const;

    // Called after each change that alters the board; setting a state it already has is none.
    std::function<void(const BoardChange &change)> changed;

private:
    void report(Control control, int index);

    std::array<std::vector<bool>, ControlCount> m_shown;
    std::array<std::string, ControlCount> m_captions;
    std::array<bool, ControlCount> m_captioned{}; // a label or button: member 0 has a caption
    std::array<bool, ControlCount> m_counts{};    // read with what it counts ("せいかい 3")
    std::string m_spokenName;                      // the last such name reported
};
