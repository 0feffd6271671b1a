// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

#include <QColor>
#include <span>

// The window definition as data: one row per control instance, positions in twips.

struct Colour {
    enum Source : quint8 { Fixed, SystemButtonText, SystemWindowBackground };
    Source source = Fixed;
    QRgb rgb = 0xFFFFFF;
};

// What the members of a control array (or a group of single controls) have in common.
struct ControlStyle {
    ControlKind kind;
    qreal pointSize = 0; // exact, e.g. 20.4
    bool bold = false;
    Colour text{Colour::SystemButtonText};
    Colour background{};
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool sunkenFrame = false; // thin sunken frame inside the outer size
};

struct ControlRow {
    Control control;
    int index;
    const ControlStyle *style;
    int left, top, width, height; // twips, from the container's inner top-left corner
    int tabIndex;                 // also decides stacking: higher lies above lower
    const char *content;          // caption (UTF-8), or the asset a picture box shows
};

namespace FormDefinition {

inline constexpr char FaceName[] = "ＭＳ Ｐゴシック";
// The same face as Windows lists it outside a Japanese locale.
inline constexpr char FaceEnglishName[] = "MS PGothic";
inline constexpr char WindowTitle[] = "ヌビラポンタ  Ver.4";
inline constexpr int ClientWidth = 10188; // twips
inline constexpr int ClientHeight = 6684;
inline constexpr int ClientLeft = 2628; // on screen, when opened
inline constexpr int ClientTop = 2352;
inline constexpr int IntroTimerMs = 100;
inline constexpr int CountdownTimerMs = 1000;

std::span<const ControlRow> rows();

// Whether a control lies inside Picture7's inner area rather than the window's client area.
bool isInsideStage(Control control);

} // namespace FormDefinition
