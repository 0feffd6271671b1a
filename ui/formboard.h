// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board.h"
#include "form.h"

#include <QTimer>

// The drill's board on the widgets of the form.
class FormBoard final : public Board
{
public:
    explicit FormBoard(Form &form)
        : m_form(form)
    {
    }

    void setShown(Control control, int index, bool shown) override { m_form.setShown(control, index, shown); }
    bool isShown(Control control, int index = 0) const override { return m_form.isShown(control, index); }
    void setCaption(Control control, const std::string &utf8) override
    {
        m_form.setCaption(control, QString::fromStdString(utf8));
    }
    std::string caption(Control control) const override { return m_form.caption(control).toStdString(); }

private:
    Form &m_form;
};

// A ticker on a QTimer, which delivers its ticks on the window's thread.
class TimerTicker final : public Ticker
{
public:
    explicit TimerTicker(QTimer &timer)
        : m_timer(timer)
    {
    }

    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer &m_timer;
};
