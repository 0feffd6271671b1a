#include "picturebox.h"

#include <QPainter>

PictureBox::PictureBox(QWidget *parent)
    : QFrame(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent); // we fill every pixel ourselves
}

void PictureBox::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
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

void PictureBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect inside = contentsRect();
    painter.setClipRect(inside);
    painter.fillRect(inside, Qt::white);
    if (m_picture.isNull())
        return;
    // One picture pixel to one device pixel, whatever the screen's scale factor.
    if (!qFuzzyCompare(m_picture.devicePixelRatio(), devicePixelRatioF()))
        m_picture.setDevicePixelRatio(devicePixelRatioF());
    painter.drawPixmap(inside.topLeft(), m_picture);
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    if (m_inner)
        m_inner->setGeometry(contentsRect());
}
