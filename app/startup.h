// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

class QWidget;

// The edges of the program's life, where Qt alone would fail silently or misleadingly.
namespace Startup {

// Before the application object: drops a QT_SCALE_FACTOR that would give no window or one far
// off any screen, with one line on standard error.
void dropUnusableScaleFactor();

// Around the application object's construction: Qt's messages are held back, and if Qt cannot
// start its platform, one sentence names the cause, Qt's own lines follow, and the program exits
// with status 1. On Windows, which gives a program started from Explorer no console, the same
// is said in a message box.
void beginConnecting(int argc, char *argv[]);
void endConnecting();

// After the application object, before the window: on Windows, where the face the captions ask
// for is missing, the font shipped in the program's folder (IPAPGothic's glyphs) stands in for
// it. Where no font at all can show Japanese, the user is told what to install (or, on Windows,
// to keep the program's fonts folder), and the program runs on.
void provideJapaneseFont();

#ifndef Q_OS_WIN
// Ends the program with status 0 when another X client destroys the window, which Qt would
// otherwise outlive with no window at all.
void quitWhenDestroyedFromOutside(QWidget *window);
#endif

} // namespace Startup
