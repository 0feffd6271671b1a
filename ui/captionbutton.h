// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

// A push button whose caption, when it is wider than the button's face, is wrapped at its
// ideographic spaces and centred line by line, as a native multi-line button lays it out.
// Only the drawing wraps: text() and the accessible name keep the caption as it was given.
class CaptionButton : public QPushButton
{
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override;
};
