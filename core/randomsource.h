// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Where the drill's operands come from: a uniform number r with 0 <= r < 1 per call.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual double uniform() = 0;

    // floor(r * count) + first: a whole number from first to first + count - 1.
    int draw(int count, int first = 0) { return int(uniform() * count) + first; }
};

// SplitMix64: small, fast, and the same sequence on every platform for a given seed.
class SeededRandom final : public RandomSource
{
public:
    explicit SeededRandom(std::uint64_t seed)
        : m_state(seed)
    {
    }
    std::uint64_t next();
    double uniform() override;

private:
    std::uint64_t m_state;
};

// The program's own source: reseeds before every draw from a high-resolution clock mixed with a
// draw counter, so draws made within one clock reading still differ.
class ClockSeededRandom final : public RandomSource
{
public:
    double uniform() override;

private:
    std::uint64_t m_draws = 0;
};
