// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drawings of every picture of the drill.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <vector>

namespace assetgen {

// Font families, looked up through fontconfig.
inline constexpr const char *kFigureFamily = "M PLUS 1";      // heavy digits
inline constexpr const char *kRoundedFamily = "MotoyaLMaru";  // rounded gothic for text

// Fails with a message naming the missing family when a font the drawings
// rely on is not installed, instead of quietly drawing with a substitute.
bool checkFonts(QString *error);

struct DigitStyle {
    int digit;
    QSize canvas;
    QRect glyph;     // where the black figure lies (inclusive pixel bounds)
    QColor shadow;   // colour of the soft shadow behind it
};

// The ten digits in order 0..9.
const std::vector<DigitStyle> &digitStyles();

// Each picture is drawn `scale` times larger (1, 2 or 3) for dense screens: the same outlines
// with canvas, coordinates, stroke widths, shadow offsets and blur all multiplied, so that the
// larger rendering reduced to the natural size comes out close to the 1x picture.
QImage drawDigit(const DigitStyle &style, int scale);
QImage drawPlus(int scale);
QImage drawEquals(int scale);
QImage drawTimes(int scale);
QImage drawDivide(int scale);
QImage drawMinus(int scale);
QImage drawCorrectMark(int scale);
QImage drawWrongMark(int scale);
QImage drawIntroStage(int scale);
QImage drawIntroBall(int scale);
QImage drawNextBanner(int scale);
// The program icon, drawn for a square of `size` pixels (32 for the window
// icon, larger for desktop themes).
QImage drawAppIcon(int size);

}  // namespace assetgen
