// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared by the test suites: a scripted random source and small helpers around the real window.

#include "form.h"
#include "mainwindow.h"
#include "randomsource.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QImage>
#include <QRect>
#include <QList>
#include <QStringList>
#include <QTest>
#include <memory>

// Lets `_data()` tables carry a control name.
Q_DECLARE_METATYPE(Control)

// Hands out the numbers a test chose, in order, and fails the test if the drill draws more.
class ScriptedRandom final : public RandomSource
{
public:
    explicit ScriptedRandom(QList<double> *script)
        : m_script(script)
    {
    }
    double uniform() override
    {
        if (m_script->isEmpty()) {
            ++exhausted;
            return 0.0;
        }
        return m_script->takeFirst();
    }
    int exhausted = 0;

private:
    QList<double> *m_script;
};

enum class TestClock { Real, Stepped };

// A window whose draws come from `script`; r for a draw of n values giving v is (v + 0.5) / n.
// With a stepped clock, time moves only when the test moves `clock`.
struct ScriptedWindow {
    QList<double> script;
    ScriptedRandom *random = nullptr;
    Milliseconds clock = 0;
    std::unique_ptr<MainWindow> window;

    explicit ScriptedWindow(TestClock time = TestClock::Real)
    {
        auto source = std::make_unique<ScriptedRandom>(&script);
        random = source.get();
        MainWindow::Clock stepped;
        if (time == TestClock::Stepped)
            stepped = [this] { return clock; };
        window = std::make_unique<MainWindow>(std::move(source), stepped);
    }
    Form &form() { return window->form(); }
    const DrillState &state() const { return window->state(); }

    // Queue the draws that give these values, each drawn from `count` values starting at `first`.
    void willDraw(int value, int count, int first = 0) { script.append((value - first + 0.5) / count); }

    // Ticks delivered by hand, as the timers would deliver them.
    void introTicks(int count)
    {
        for (int i = 0; i < count; ++i)
            window->intro().tick();
    }
    void countdownTicks(int count)
    {
        for (int i = 0; i < count; ++i)
            window->timedTest().tick();
    }

    // A real click on the button, as a learner would give it.
    void press(Control control, int index = 0)
    {
        auto *button = qobject_cast<QAbstractButton *>(form().widget(control, index));
        QVERIFY2(button, roleName(control));
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

// Names of every shown control, e.g. "FirstOnesAndSigns(12)", for comparing whole boards.
inline QStringList shownControls(Form &form)
{
    QStringList shown;
    for (int c = 0; c < ControlCount; ++c) {
        for (int i = 0; i < form.memberCount(Control(c)); ++i) {
            if (form.isShown(Control(c), i))
                shown << form.widget(Control(c), i)->objectName();
        }
    }
    return shown;
}

inline QAccessibleInterface *accessibleOf(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

// A widget as it reaches the screen, in device pixels.
inline QImage rendered(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QString describe(const QRect &r)
{
    if (r.isNull())
        return QStringLiteral("(nothing)");
    return QStringLiteral("columns %1-%2, rows %3-%4").arg(r.left()).arg(r.right()).arg(r.top()).arg(r.bottom());
}
