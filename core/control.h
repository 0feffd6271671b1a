// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// Every control of the window, named by its role. A role with several members (the answer keys,
// the digit pictures) is reached by member index; a single control is member 0.
enum class Control : std::uint8_t {
    AnswerKey,          // 0..20: the learner's answer for addition, subtraction and division
    NextProblemButton,  // one per operation, all at one place: poses the next problem
    OperationButton,    // one per operation: the menu
    BackButton,         // back to the menu
    FixedOperandButton, // cycles "R", 1..9: the operand every problem keeps
    TensKey,            // 0..9: tens digit of a product
    OnesKey,            // 0..9: ones digit of a product
    TestButton,         // starts the timed test
    Heading,            // 0..3: the fixed captions こたえ, せいかい, まちがい, とくてん
    CorrectCount,
    WrongCount,
    Score,              // the percentage, or the rank title after a test
    TensHeading,        // caption over the tens keys
    OnesHeading,        // caption over the ones keys
    Countdown,          // seconds left in the test
    Banner,
    FirstOnesAndSigns,  // 0..9: ones digit of the first operand; 10..16: the signs and marks
    SecondOperand,      // 0..9
    RevealedTens,       // 0..9: tens digit of the revealed right answer
    RevealedOnes,       // 0..9: its ones digit
    FirstTens,          // 0..9: tens digit of the first operand
    IntroStage,         // the opening's stage
    IntroBall,          // 0..11: the ball's places on the stage, one per frame
};

inline constexpr int ControlCount = int(Control::IntroBall) + 1;

enum class ControlKind : std::uint8_t { Button, Label, PictureBox };

// Members of FirstOnesAndSigns beyond the ten digits.
namespace Symbol {
inline constexpr int Plus = 10;
inline constexpr int Equals = 11;
inline constexpr int CorrectMark = 12;
inline constexpr int WrongMark = 13;
inline constexpr int Times = 14;
inline constexpr int Divide = 15;
inline constexpr int Minus = 16;
} // namespace Symbol

// Index shared by the operation buttons and the next-problem buttons: member k of both belongs to
// operation k.
enum class Operation : std::uint8_t { Addition, Subtraction, Multiplication, Division };
inline constexpr int OperationCount = 4;

// "AnswerKey", as tests, logs and tools name the role.
const char *roleName(Control control);
// "AnswerKey(3)": one member, as the front ends name their objects.
std::string memberName(Control control, int index = 0);
// The name the window's first definition gave the role, which older notes and
// checks use; nothing in the program depends on it.
const char *historicalName(Control control);
