// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class Drill;
class Form;
class QTimer;
struct DrillState;

// The 30-second test laid over the drill: the test button, the countdown and the rank title.
class TimedTest
{
public:
    TimedTest(Form &form, DrillState &state, Drill &drill, QTimer &countdown);

    void pressTestButton(); // Command8
    void StartTest();
    void tick(); // Timer2, once a second while a test runs

    bool isRunning() const;

    // The title earned with `correct` answers; a null string for a negative count.
    static QString rankTitle(int correct);

    static constexpr int Seconds = 30;

private:
    Form &m_form;
    DrillState &m_state;
    Drill &m_drill;
    QTimer &m_countdown;
};
