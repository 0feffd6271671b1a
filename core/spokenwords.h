// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

#include <string>

// What a screen reader hears for each control, the same in every front end. Most of the window
// is pictures, which say nothing to assistive technology on their own, so every picture gets a
// Japanese name for what it shows; buttons and labels get a name or a description where their
// caption alone would not say what they are for.
namespace SpokenWords {

struct Description {
    // The fixed accessible name; empty where the caption is the name (it changes with the drill).
    std::string name;
    std::string description;
    // For a label whose caption is a bare number: the word said before it ("せいかい 3").
    std::string counts;
};

Description of(Control control, int index);

// The same words for a web page. Orca's web script speaks a push button whose name is one
// character and which has a description by its description alone ("こたえ", never the digit), so
// on a page the name carries everything: a key its number and its pad ("1 10のくらい"), the R
// button its value after what it sets ("れんしゅうするかず R"), and the description goes.
Description onPage(Control control, int index);

// The name of a label or button with `caption`: the caption, after the counted word when the
// caption is a bare number; on a page the R button's caption (R, 1..9) after its word.
std::string nameWithCaption(Control control, const std::string &caption);

// The reading of a picture, as a child would say it ("たす"); a digit reads as itself.
std::string pictureReading(const char *asset);

// A caption as it is read: without the ideographic spaces that only stretch it across a wide
// button, and without the spaces around it.
std::string spokenCaption(const std::string &caption);

} // namespace SpokenWords
