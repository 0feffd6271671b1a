// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QPixmap>

// A white box showing one picture at its natural size from the inner top-left corner, cut at the
// box's edges. The natural size is kept in window units: on a dense screen the box draws the
// picture's rendering for that screen, so the picture grows with the layout instead of
// shrinking in its box. A framed box (the opening stage) also serves as a container: its
// children live in innerArea(), so they are cut at the frame rather than drawn over it.
class PictureBox : public QFrame
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    // The asset is decoded when the box is first painted (or asked for its picture), so start-up
    // only pays for the pictures on the first screen, in the rendering that screen needs.
    void setAsset(const char *name);
    // The picture at its natural size (the 1x rendering).
    const QPixmap &picture() const;

    void setSunkenFrame(QStyle *classicStyle);
    QWidget *innerArea();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPixmap drawnPicture(qreal ratio) const;
    void paintFrameEnlarged(QPainter &painter);

    const char *m_asset = nullptr;
    mutable QPixmap m_picture;
    QWidget *m_inner = nullptr;
};
