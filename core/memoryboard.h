// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board.h"

#include <array>
#include <functional>
#include <vector>

// A board held in memory, laid out as the layout table defines it: every member shown and every
// caption as defined, as on a freshly built window. Front ends that draw elsewhere (the browser)
// keep their board here and hear of each change; tests of the logic use it alone.
class MemoryBoard final : public Board
{
public:
    MemoryBoard();

    void setShown(Control control, int index, bool shown) override;
    bool isShown(Control control, int index = 0) const override;
    void setCaption(Control control, const std::string &utf8) override;
    std::string caption(Control control) const override;

    // Called after each change that alters the board; a change to the state it already has is
    // not one.
    std::function<void(Control control, int index)> changed;

private:
    std::array<std::vector<bool>, ControlCount> m_shown;
    std::array<std::string, ControlCount> m_captions;
};
