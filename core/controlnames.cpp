// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "control.h"

namespace {

// Both names are string literals, so the pointers handed out from this table stay valid for the
// whole program.
struct Names {
    const char *role;
    const char *historical;
};

// The one table from each role to the name its control had in the window's first definition.
constexpr Names Table[ControlCount] = {
    {"AnswerKey", "Command1"},
    {"NextProblemButton", "Command2"},
    {"OperationButton", "command3"},
    {"BackButton", "Command4"},
    {"FixedOperandButton", "Command5"},
    {"TensKey", "Command6"},
    {"OnesKey", "Command7"},
    {"TestButton", "Command8"},
    {"Heading", "Label1"},
    {"CorrectCount", "Label2"},
    {"WrongCount", "Label3"},
    {"Score", "Label4"},
    {"TensHeading", "Label5"},
    {"OnesHeading", "Label6"},
    {"Countdown", "Label7"},
    {"Banner", "Picture1"},
    {"FirstOnesAndSigns", "Picture2"},
    {"SecondOperand", "Picture3"},
    {"RevealedTens", "Picture4"},
    {"RevealedOnes", "Picture5"},
    {"FirstTens", "Picture6"},
    {"IntroStage", "Picture7"},
    {"IntroBall", "Picture8"},
};

} // namespace

const char *roleName(Control control)
{
    // The table is indexed by the enum's value, so its rows must keep the order of Control, and a
    // role added to the enum needs a row at the same place.
    return Table[int(control)].role;
}

const char *historicalName(Control control)
{
    return Table[int(control)].historical;
}

std::string memberName(Control control, int index)
{
    // Joins the role name and the index, so member 3 of the answer keys gives AnswerKey(3) and a
    // single control such as the back button gives BackButton(0).
    return std::string(roleName(control)) + '(' + std::to_string(index) + ')';
}
