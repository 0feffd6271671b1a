// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the core's layout table as JSON (Layout::json()).

#include "layoutjson.h"

#include <cstdio>

int main()
{
    std::puts(Layout::json().c_str());
    return 0;
}
