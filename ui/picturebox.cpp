#include "picturebox.h"

#include "pictures.h"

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

void PictureBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect inside = contentsRect();
    painter.setClipRect(inside);
    painter.fillRect(inside, Qt::white);
    if (picture().isNull())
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
