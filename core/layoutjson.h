// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace Layout {

// The layout table and the window's constants as JSON, for front ends and tools outside C++: the
// browser builds its form from it, and the scripts that drive a window from outside find each
// control in it. Every row carries its role, member, kind, place and size in twips, tab index,
// style (colours as "#rrggbb" or the platform's "buttonText" / "windowBackground"), its content
// and the words a screen reader says for it on a page (SpokenWords::onPage); "stacking" lists
// the rows from the lowest up.
std::string json();

} // namespace Layout
