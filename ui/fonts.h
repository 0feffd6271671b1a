// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

// The window's one face, with Japanese gothic substitutes for machines that do not have it.
QFont captionFont(qreal pointSize, bool bold);
void installFontSubstitutions();
