// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A learner's presses written as a line of words, and the board read back as short texts, both
// on top of TestSession.

#include "testsession.h"

#include <string>
#include <string_view>

// Plays `script` press by press and returns what the last step said:
//   choose P    the operation button of P, with the draws that pose P ("7+5", "13-6", "9x9", "56/7")
//   next P      the next-problem button of P's operation, likewise
//   key n       AnswerKey(n)         tens n   TensKey(n)         ones n   OnesKey(n)
//   menu        the back button      selector the operand selector     test   the test button
//   seconds n   n seconds of the countdown
// The draws are queued in the order the generator makes them, leaving out the operand the
// selector fixes; a failed check names a script that does not fit the board, and any draw left
// over or made beyond the queue.
std::string play(TestSession &s, std::string_view script);

// The single shown member 0..9 of a digit role: -1 if none, -2 if several.
int shownDigit(const TestSession &s, Control digits);

// The problem on the board as "13-6" ("x" and "/" for the other signs); "" when there is none,
// "?" when the board shows something no problem looks like (two signs, two digits of one place).
std::string problemOnBoard(const TestSession &s);

// The marks shown: "", "ring", "cross" or "ring cross".
std::string marks(const TestSession &s);

// The revealed right answer as digits ("12"), "" when none, "?" when a place shows two.
std::string revealed(const TestSession &s);

// The captions of the correct count, the wrong count and the score: "1 0 100" ("_" for empty).
std::string scoreLabels(const TestSession &s);
