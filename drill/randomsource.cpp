// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "randomsource.h"

#include <chrono>

namespace {

// SplitMix64's finaliser: turns nearby seeds into unrelated, evenly spread 64-bit values.
quint64 mix(quint64 x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

} // namespace

double ClockSeededRandom::uniform()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    const quint64 seed = mix(quint64(now)) ^ mix(++m_draws);
    // The top 53 bits as a double in [0, 1).
    return double(mix(seed) >> 11) * 0x1.0p-53;
}
