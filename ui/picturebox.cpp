// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturebox.h"

#include "pictures.h"

#include <QImage>
#include <QPainter>

PictureBox::PictureBox(QWidget *parent)
    : QFrame(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent); // we fill every pixel ourselves
}

void PictureBox::setAsset(const char *name)
{
    m_asset = name;
    m_picture = QPixmap();
    update();
}

const QPixmap &PictureBox::picture() const
{
    if (m_picture.isNull() && m_asset)
        m_picture = Pictures::get(m_asset);
    return m_picture;
}

void PictureBox::setSunkenFrame(QStyle *classicStyle)
{
    setStyle(classicStyle);
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken); // two pixels on each side
}

QWidget *PictureBox::innerArea()
{
    if (!m_inner) {
        m_inner = new QWidget(this);
        m_inner->setGeometry(contentsRect());
    }
    return m_inner;
}

QPixmap PictureBox::drawnPicture(qreal ratio) const
{
    if (ratio == 1 || !m_asset)
        return picture();
    return Pictures::forDevicePixelRatio(m_asset, ratio); // decoded once, shared by every box
}

// The style draws the frame's lines one device pixel wide whatever the scale, which would leave
// most of the band unpainted on a dense screen. Draw the frame as at 1 and enlarge it instead:
// each line keeps its share of the band, with hard edges.
void PictureBox::paintFrameEnlarged(QPainter &painter)
{
    QImage frame(size(), QImage::Format_RGB32);
    frame.fill(palette().color(QPalette::Window));
    QPainter framePainter(&frame);
    drawFrame(&framePainter);
    framePainter.end();
    painter.save();
    painter.setClipRegion(QRegion(rect()).subtracted(QRegion(contentsRect())));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), frame);
    painter.restore();
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    const qreal ratio = devicePixelRatioF();
    if (ratio == 1)
        QFrame::paintEvent(event);
    QPainter painter(this);
    if (ratio != 1 && frameWidth() > 0)
        paintFrameEnlarged(painter);
    const QRect inside = contentsRect();
    painter.setClipRect(inside);
    painter.fillRect(inside, Qt::white);
    const QPixmap shown = drawnPicture(ratio);
    if (!shown.isNull())
        painter.drawPixmap(inside.topLeft(), shown);
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    if (m_inner)
        m_inner->setGeometry(contentsRect());
}
