// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A second yardstick: the bare window plus one label in the program's caption font. Showing any
// Japanese text at all loads fontconfig's configuration, the font file, FreeType and HarfBuzz,
// which the bare window never does; this separates that fixed price from the program's own cost.

#include "firstpaint.h"
#include "fonts.h"
#include "layout.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installFontSubstitutions();
    QWidget window;
    const auto toPixels = [&](int twips) { return qRound(twips * window.logicalDpiX() / 1440.0); };
    window.resize(toPixels(Layout::ClientWidth), toPixels(Layout::ClientHeight));
    QLabel caption(QString::fromUtf8("た\u3000\u3000し\u3000\u3000算"), &window);
    caption.setFont(captionFont(20.4, false));
    FirstPaintProbe probe(&window);
    window.show();
    probe.watch();
    return QApplication::exec();
}
