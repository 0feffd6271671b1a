// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

class QWidget;

// What a screen reader hears for each control. Most of the window is pictures, which say nothing
// to assistive technology on their own, so every picture box gets a Japanese name for what it
// shows and is exposed as a graphic; buttons and labels get a name or a description where their
// caption alone would not say what they are for.
namespace Accessibility {

// Describes `widget`, the control `control`(`index`); `content` is its caption, or for a picture
// box the asset it shows (e.g. "digit7"). Call once per control, right after creating it.
void describe(QWidget *widget, Control control, int index, const char *content);

// Call before and after showing a control.
void aboutToShow(QWidget *widget);
void shown(QWidget *widget);

} // namespace Accessibility
