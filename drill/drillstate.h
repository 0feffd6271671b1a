// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Everything the drill remembers, as the window's twelve 16-bit counters. All start at 0.
struct DrillState {
    qint16 problemCount = 0; // problems posed since the window opened; never reset
    qint16 answer = 0;       // expected answer of the problem on the board
    qint16 givenAnswer = 0;  // the answer key last pressed
    qint16 correctCount = 0;
    qint16 wrongCount = 0;
    qint16 answerTens = 0; // digits of the last product, for the two-digit pads
    qint16 answerOnes = 0;
    qint16 chosenTens = 0; // digits last chosen on the pads; kept from problem to problem
    qint16 chosenOnes = 0;
    // Next frame of the opening animation; 12 once it has ended. Timer1 stops when the stage is
    // hidden for good, so after a later board reset it stays at 0: the frames would only run
    // inside the hidden stage.
    qint16 introFrame = 0;
    qint16 secondsLeft = 0;  // of the timed test
    qint16 fixedOperand = 0; // 1..9 fixes one operand of every problem; 0 draws it at random

    bool operator==(const DrillState &) const = default;
};
