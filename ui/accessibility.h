// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "spokenwords.h"

#include <QList>

class QWidget;

// What a screen reader hears for each control. Most of the window is pictures, which say nothing
// to assistive technology on their own, so every picture box gets a Japanese name for what it
// shows and is exposed as a graphic; buttons and labels get a name or a description where their
// caption alone would not say what they are for.
namespace Accessibility {

// Gives `widget` the words a screen reader says for it. Call once per control, right after
// creating it.
void describe(QWidget *widget, const SpokenWords::Description &words);

// Where `widget` comes in the order a screen reader meets the controls of its container.
void placeInReadingOrder(QWidget *widget, int position);

// The picture boxes that, when shown, hide most of the picture box `widget` from the learner,
// and so from a screen reader too.
void setHiddenBy(QWidget *widget, const QList<QWidget *> &hiders);

// Call before and after showing a control.
void aboutToShow(QWidget *widget);
void shown(QWidget *widget);

} // namespace Accessibility
