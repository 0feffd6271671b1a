// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What start-up says, and where, differs by platform: startup_unix.cpp speaks on standard error
// in terms of X11 and Debian packages, startup_windows.cpp also in message boxes, in Windows terms.

#include <QString>
#include <QStringList>

namespace Startup::Platform {

// Why Qt's platform plugin could not start, from Qt's messages and the -platform and -display
// arguments (empty when not given); e.g. `the Qt platform plugin "nonsense" could not be started`.
QString describeCause(const QStringList &qtMessages, const QString &platformArgument,
                      const QString &displayArgument);

// Around the start of Qt's platform: where Qt shows a failure box of its own (Windows, whose box
// advises reinstalling), it is kept back, so that showCannotStart's message is the one seen.
void beginConnecting();
void endConnecting();

// After the cause and Qt's lines went to standard error: where a program may have no console
// (Windows), says the same in a message box. Returns; the caller exits.
void showCannotStart(const QString &cause, const QStringList &qtLines);

// Where the platform ships its own Japanese font, registers it if the requested face is missing.
void addShippedFont();

// Tells that no font can show Japanese; the program runs on.
void tellNoJapaneseFont();

} // namespace Startup::Platform
