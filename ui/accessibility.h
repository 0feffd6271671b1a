// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"
#include "spokenwords.h"

class QWidget;

// What a screen reader hears for each control. Most of the window is pictures, which say nothing
// to assistive technology on their own, so every picture box gets a Japanese name for what it
// shows and is exposed as a graphic; buttons and labels get a name or a description where their
// caption alone would not say what they are for.
namespace Accessibility {

// Gives `widget`, a member of `control`, the words a screen reader says for it. Call once per
// control, right after creating it.
void describe(QWidget *widget, Control control, const SpokenWords::Description &words);

// Call before and after showing a control.
void aboutToShow(QWidget *widget);
void shown(QWidget *widget);

} // namespace Accessibility
