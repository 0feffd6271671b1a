// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Form;
class QTimer;
struct DrillState;

// The red ball bouncing across the stage when the window opens: one frame per tick of the
// 100 ms timer, then the stage goes and uncovers the menu.
class IntroAnimation
{
public:
    IntroAnimation(Form &form, DrillState &state, QTimer &timer);

    void tick(); // Timer1

    static constexpr int FrameCount = 12;

private:
    Form &m_form;
    DrillState &m_state;
    QTimer &m_timer;
};
