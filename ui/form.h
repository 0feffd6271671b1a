// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board.h"
#include "control.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <array>
#include <memory>

class QStyle;
class QWidget;

// Realises the window definition on a client widget, draws the changes the drill makes to its
// board, and tells of presses. Geometry, fonts, colours, pictures, stacking, reading order and
// which picture hides which are settled here once, from the layout table, and never touched
// afterwards. The drill never asks the form what it shows: the board in the core holds that.
class Form : public QObject
{
    Q_OBJECT
public:
    // Builds every control on `client` and sizes it to the client area.
    explicit Form(QWidget *client);
    ~Form() override;

    QWidget *widget(Control control, int index = 0) const;
    int memberCount(Control control) const { return int(m_controls[int(control)].size()); }

    // Shows or hides a member and sets its caption as the drill's board now has it.
    void apply(const BoardChange &change);

    // What the widgets show, for tests and for the form's own press guard: the control's own
    // visibility flag, independent of whether the window is on screen, and its caption.
    bool isShown(Control control, int index = 0) const;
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
    void setShown(QWidget *widget, bool shown);

    QWidget *m_client;
    std::unique_ptr<QStyle> m_classicStyle;
    std::array<QList<QWidget *>, ControlCount> m_controls;
    QList<QWidget *> m_tabOrder;
    QSet<const QWidget *> m_pressedWhileShown; // buttons pressed while shown, not yet clicked
    qreal m_dpi = 96;
};
