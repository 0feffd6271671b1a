// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include "layout.h"

#include <QStringList>

void installFontSubstitutions()
{
    // IPAPGothic is metric-compatible with the face the layout was made for; the rest only keep
    // captions in Japanese glyphs where neither is installed.
    QFont::insertSubstitutions(QString::fromUtf8(Layout::FaceName),
                               {QString::fromUtf8(Layout::FaceEnglishName), QStringLiteral("IPAPGothic"),
                                QStringLiteral("IPA Pゴシック"), QStringLiteral("VL PGothic"),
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
