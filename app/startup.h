// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// The edges of the program's life, where Qt alone would fail silently or misleadingly.
namespace Startup {

// Before the application object: drops a QT_SCALE_FACTOR that would give no window or one far
// off any screen, with one line on standard error.
void dropUnusableScaleFactor();

// Around the application object's construction: Qt's messages are held back, and if Qt cannot
// start its platform, one sentence names the cause, Qt's own lines follow, and the program exits
// with status 1.
void beginConnecting(int argc, char *argv[]);
void endConnecting();

// Ends the program with status 0 when another X client destroys the window, which Qt would
// otherwise outlive with no window at all.
void quitWhenDestroyedFromOutside(QWidget *window);

} // namespace Startup
