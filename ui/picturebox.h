#pragma once

#include <QFrame>
#include <QPixmap>

// A white box showing one picture at its natural size from the inner top-left corner, cut at the
// box's edges and never scaled. A framed box (the opening stage) also serves as a container: its
// children live in innerArea(), so they are cut at the frame rather than drawn over it.
class PictureBox : public QFrame
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return m_picture; }

    void setSunkenFrame(QStyle *classicStyle);
    QWidget *innerArea();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPixmap m_picture;
    QWidget *m_inner = nullptr;
};
