// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Says on standard error, in one line, which package to install when the platform offers fonts
// but none that can show Japanese: every caption would be a row of boxes, and nothing on screen
// could say why.
void warnIfNoJapaneseFont();
