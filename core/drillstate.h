// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Everything the drill remembers, as the window's twelve 16-bit counters. All start at 0.
struct DrillState {
    std::int16_t problemCount = 0; // problems posed since the window opened; never reset
    std::int16_t answer = 0;       // expected answer of the problem on the board
    std::int16_t givenAnswer = 0;  // the answer key last pressed
    std::int16_t correctCount = 0;
    std::int16_t wrongCount = 0;
    std::int16_t answerTens = 0; // digits of the last product, for the two-digit pads
    std::int16_t answerOnes = 0;
    std::int16_t chosenTens = 0; // digits last chosen on the pads; kept from problem to problem
    std::int16_t chosenOnes = 0;
    // Next frame of the opening animation; 12 once it has ended. The intro timer stops when the
    // stage is hidden for good, so after a later board reset it stays at 0: the frames would only
    // run inside the hidden stage.
    std::int16_t introFrame = 0;
    std::int16_t secondsLeft = 0;  // of the timed test
    std::int16_t fixedOperand = 0; // 1..9 fixes one operand of every problem; 0 draws it at random

    bool operator==(const DrillState &) const = default;
};
