// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "japanesefont.h"

#include <QFontDatabase>
#include <QStringList>
#include <cstdio>

void warnIfNoJapaneseFont()
{
    // A platform that loads no fonts at all (Qt's "minimal") says nothing about what is installed.
    if (QFontDatabase::families().isEmpty() || !QFontDatabase::families(QFontDatabase::Japanese).isEmpty())
        return;
    std::fputs("shisoku-keisan: no installed font can show Japanese, so the captions show as boxes; "
               "install the package fonts-ipafont-gothic.\n",
               stderr);
}
