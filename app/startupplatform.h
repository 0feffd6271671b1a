// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What start-up says, and where, differs by platform: startup_unix.cpp speaks on standard error
// in terms of X11 and Debian packages, startup_windows.cpp also in message boxes, in Windows terms.

#include <QString>
#include <QStringList>

namespace Startup::Platform {

// The platform plugin Qt starts when neither -platform nor QT_QPA_PLATFORM names one.
extern const char DefaultPlugin[];

// A cause of a failed start that only this platform can name, from Qt's messages and the
// -display argument (empty when not given), e.g. an X display that could not be reached; empty
// where Qt's messages show none.
QString describeOwnCause(const QStringList &qtMessages, const QString &displayArgument);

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
