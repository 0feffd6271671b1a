// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <algorithm>
#include <limits>

// The one place where drill arithmetic meets the 16-bit fields. Results are worked out in int
// and clamped, so no field ever stores a value outside -32768..32767: a counter that reaches
// the limit stays there instead of wrapping round.
namespace Guarded {

inline void assign(std::int16_t &field, int value)
{
    field = std::int16_t(std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(),
                                   std::numeric_limits<std::int16_t>::max()));
}

inline void add(std::int16_t &field, int delta)
{
    assign(field, int(field) + delta);
}

} // namespace Guarded
