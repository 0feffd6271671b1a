// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// True when some installed font can show Japanese: without one every caption would be a row of
// boxes, and nothing on screen could say why.
bool hasJapaneseFont();

// True when the face every caption asks for is installed, under its Japanese name or under the
// English name Windows gives it outside a Japanese locale.
bool hasRequestedFace();

// Where the requested face is missing, registers the font file `path` (a metric-compatible stand-in)
// for this process. Returns the families it added; empty when the face is there, or the file
// could not be used.
QStringList useFontIfFaceMissing(const QString &path);
