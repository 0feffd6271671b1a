// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

#include <cstdint>
#include <span>

// The window's layout as data, the one source every front end builds its form from: one row per
// control member, positions and sizes in twips (1440 to the inch, 15 to a pixel at 96 dpi).

struct Colour {
    enum Source : std::uint8_t {
        Fixed,
        SystemButtonText,       // the platform's text colour on buttons
        SystemWindowBackground, // the platform's background of text areas: white by default
    };
    Source source = Fixed;
    std::uint32_t rgb = 0xFFFFFF; // 0xRRGGBB, for Fixed
};

enum class Alignment : std::uint8_t { TopLeft, Centre };

// What the members of a role (or a group of roles) have in common.
struct ControlStyle {
    ControlKind kind;
    double pointSize = 0; // exact, e.g. 20.4; 0 for picture boxes
    bool bold = false;
    Colour text{Colour::SystemButtonText};
    Colour background{};
    Alignment alignment = Alignment::TopLeft;
    bool sunkenFrame = false; // a thin sunken frame inside the outer size
};

struct ControlRow {
    Control control;
    int index;
    const ControlStyle *style;
    int left, top, width, height; // twips, from the container's inner top-left corner
    int tabIndex;                 // the focus order; also the stacking: higher lies above lower
    const char *content;          // the caption (UTF-8), or the picture a picture box shows
};

namespace Layout {

inline constexpr char FaceName[] = "ＭＳ Ｐゴシック";
// The same face as Windows lists it outside a Japanese locale.
inline constexpr char FaceEnglishName[] = "MS PGothic";
inline constexpr char WindowTitle[] = "ヌビラポンタ  Ver.4";
inline constexpr char ApplicationName[] = "四則計算";
inline constexpr int ClientWidth = 10188; // twips
inline constexpr int ClientHeight = 6684;
inline constexpr int ClientLeft = 2628; // on screen, when opened
inline constexpr int ClientTop = 2352;
inline constexpr int TwipsPerPixelAt96Dpi = 15;
inline constexpr int IntroTimerMs = 100;
inline constexpr int CountdownTimerMs = 1000;

std::span<const ControlRow> rows();

// The row of one member; null for a member the layout does not have.
const ControlRow *row(Control control, int index = 0);

// How many members a role has.
int memberCount(Control control);

// Whether a role lies inside the stage's inner area rather than the window's client area.
bool isInsideStage(Control control);

// The rows in stacking order, lowest first: labels beneath everything, then by tab index.
std::span<const ControlRow *const> stackingOrder();

// The position of a row in rows().
int rowNumber(const ControlRow &row);

// The rows in the order a screen reader meets them, worked out once from the table: the banner
// and the countdown, the problem, the answer with its mark, the menu, the answer keys, each digit
// pad whole, the score column, then the buttons that lead on. Members inside the stage come
// after the stage itself, in their own order.
std::span<const ControlRow *const> readingOrder();

// The pictures that, when shown, hide most of `row` (nine tenths or more of its area): pictures
// stacked above it in the same container, such as the cross over the ring. What the learner
// cannot see is not read either.
std::span<const ControlRow *const> hiddenBy(const ControlRow &row);

} // namespace Layout
