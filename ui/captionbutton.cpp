// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captionbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// The caption as it is drawn into a face `width` pixels wide: its lines joined by '\n'.
QString laidOut(const QString &caption, const QFontMetrics &metrics, int width)
{
    const QChar ideographicSpace(0x3000);
    if (metrics.horizontalAdvance(caption) <= width || !caption.contains(ideographicSpace))
        return caption;
    // Fill each line with as many words as fit; the space at a break is dropped.
    QStringList lines;
    for (const QString &word : caption.split(ideographicSpace)) {
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + ideographicSpace + word) <= width)
            lines.last() += ideographicSpace + word;
        else
            lines.append(word);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void CaptionButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect face = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    option.text = laidOut(option.text, option.fontMetrics, face.width());
    painter.drawControl(QStyle::CE_PushButton, option);
}
