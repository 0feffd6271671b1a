// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "randomsource.h"

#include <chrono>

namespace {

// SplitMix64's finaliser: turns nearby seeds into unrelated, evenly spread 64-bit values.
std::uint64_t mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// The top 53 bits as a double in [0, 1).
double unitInterval(std::uint64_t bits)
{
    return double(bits >> 11) * 0x1.0p-53;
}

} // namespace

std::uint64_t SeededRandom::next()
{
    const std::uint64_t value = mix(m_state);
    m_state += 0x9E3779B97F4A7C15ULL;
    return value;
}

double SeededRandom::uniform()
{
    return unitInterval(next());
}

double ClockSeededRandom::uniform()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    const std::uint64_t seed = mix(std::uint64_t(now)) ^ mix(++m_draws);
    return unitInterval(mix(seed));
}
