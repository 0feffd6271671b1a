// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Every named control of the window. Arrays and single controls alike are reached by name and
// member index (a single control is member 0). The names are the window's historical ones;
// the operation menu really is spelt with a lower-case c.
enum class Control : quint8 {
    Command1, // answer keys 0..20
    Command2, // next-problem button of each operation
    command3, // operation menu
    Command4, // back to the menu
    Command5, // operand selector
    Command6, // tens digit of a two-digit answer
    Command7, // ones digit of a two-digit answer
    Command8, // starts the timed test
    Label1,   // fixed captions of the answer and score area
    Label2,   // correct count
    Label3,   // wrong count
    Label4,   // percentage or rank title
    Label5,   // caption over the tens pad
    Label6,   // caption over the ones pad
    Label7,   // countdown
    Picture1, // banner
    Picture2, // ones digit of the first operand (0..9), signs and marks (10..16)
    Picture3, // second operand
    Picture4, // tens digit of the right answer
    Picture5, // ones digit of the right answer
    Picture6, // tens digit of the first operand
    Picture7, // opening-animation stage
    Picture8, // opening-animation frames, inside Picture7
};

inline constexpr int ControlCount = int(Control::Picture8) + 1;

enum class ControlKind : quint8 { Button, Label, PictureBox };

// Member indices of Picture2 beyond the ten digits.
namespace Symbol {
inline constexpr int Plus = 10;
inline constexpr int Equals = 11;
inline constexpr int CorrectMark = 12;
inline constexpr int WrongMark = 13;
inline constexpr int Times = 14;
inline constexpr int Divide = 15;
inline constexpr int Minus = 16;
} // namespace Symbol

// Index shared by command3 and Command2: member k of both belongs to operation k.
enum class Operation : quint8 { Addition, Subtraction, Multiplication, Division };
inline constexpr int OperationCount = 4;

const char *controlName(Control control);
