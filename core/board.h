// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

#include <string>

// The window as the drill's logic sees it: members it shows or hides, and captions it sets and
// reads. Each front end implements it over its own widgets or elements.
class Board
{
public:
    virtual ~Board() = default;

    virtual void setShown(Control control, int index, bool shown) = 0;
    // The member's own visibility, whether or not the window is on screen.
    virtual bool isShown(Control control, int index = 0) const = 0;
    // Only single controls (member 0) have captions the logic changes.
    virtual void setCaption(Control control, const std::string &utf8) = 0;
    virtual std::string caption(Control control) const = 0;

    void show(Control control, int index = 0) { setShown(control, index, true); }
    void hide(Control control, int index = 0) { setShown(control, index, false); }
};

// An interval timer: the intro's 100 ms and the test's one-second countdown.
class Ticker
{
public:
    virtual ~Ticker() = default;
    // Starts ticking one interval from now; restarts the interval when it already ticks.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};
