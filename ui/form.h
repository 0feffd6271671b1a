// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <array>
#include <memory>

class QStyle;
class QWidget;

// Realises the window definition on a client widget and gives the program's logic its narrow
// surface: show or hide a control, set a caption, and hear about presses. Geometry, fonts,
// colours, pictures and stacking are settled here once and never touched afterwards.
class Form : public QObject
{
    Q_OBJECT
public:
    // Builds every control on `client` and sizes it to the client area.
    explicit Form(QWidget *client);
    ~Form() override;

    QWidget *widget(Control control, int index = 0) const;
    int memberCount(Control control) const { return int(m_controls[int(control)].size()); }

    void show(Control control, int index = 0) { setShown(control, index, true); }
    void hide(Control control, int index = 0) { setShown(control, index, false); }
    void setShown(Control control, int index, bool shown);
    // The control's own visibility flag, independent of whether the window is on screen.
    bool isShown(Control control, int index = 0) const;

    void setCaption(Control control, const QString &text);
    QString caption(Control control, int index = 0) const;

    // Gives the keyboard focus to the first shown control, in tab order, that takes it.
    void focusFirstInTabOrder();

    // Twips to pixels at the client's logical resolution (exactly twips / 15 at 96 dpi).
    int toPixels(int twips) const;

signals:
    // A shown button was pressed. Presses of hidden buttons (which only assistive technology
    // can deliver), and presses whose button was hidden at any moment between the press and its
    // delivery, are dropped here, so no handler ever sees them.
    void pressed(Control control, int index);

private:
    void build();

    QWidget *m_client;
    std::unique_ptr<QStyle> m_classicStyle;
    std::array<QList<QWidget *>, ControlCount> m_controls;
    QList<QWidget *> m_tabOrder;
    QSet<const QWidget *> m_pressedWhileShown; // buttons pressed while shown, not yet clicked
    qreal m_dpi = 96;
};
