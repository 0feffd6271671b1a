// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include "layout.h"

#include <QStringList>

void installFontSubstitutions()
{
    // IPAPGothic is metric-compatible with the face the layout was made for, and so is Shisoku
    // PGothic, the part of it that the Windows program ships (an installed IPAPGothic comes
    // first); the rest only keep captions in Japanese glyphs where none of them is installed.
    QFont::insertSubstitutions(QString::fromUtf8(Layout::FaceName),
                               {QString::fromUtf8(Layout::FaceEnglishName), QStringLiteral("IPAPGothic"),
                                QStringLiteral("IPA Pゴシック"), QStringLiteral("Shisoku PGothic"), QStringLiteral("VL PGothic"),
                                QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
                                QStringLiteral("TakaoPGothic"), QStringLiteral("Droid Sans Fallback")});
}

QFont captionFont(qreal pointSize, bool bold)
{
    QFont font(QString::fromUtf8(Layout::FaceName));
    font.setPointSizeF(pointSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}
