// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How long a timed test really lasts: builds the window offscreen, earns the test button with 21
// right answers, presses it and measures the time until the countdown disappears (31 ticks of
// the countdown timer, about 31 s). Prints the duration in seconds and how far each tick fell from its whole
// second.

#include "form.h"
#include "mainwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

void press(MainWindow &window, Control control, int index = 0)
{
    auto *button = qobject_cast<QAbstractButton *>(window.form().widget(control, index));
    if (!button || button->isHidden()) {
        std::fprintf(stderr, "%s(%d) cannot be pressed\n", roleName(control), index);
        std::exit(2);
    }
    button->click();
}

// The drill's own clock-seeded operands; the expected answer decides which key is right.
void answerRight(MainWindow &window)
{
    press(window, Control::AnswerKey, window.state().answer);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MainWindow window;
    window.show();

    press(window, Control::OperationButton, int(Operation::Addition));
    for (int i = 0; i < 21; ++i) {
        answerRight(window);
        press(window, Control::NextProblemButton, int(Operation::Addition));
    }
    if (!window.form().isShown(Control::TestButton)) {
        std::fprintf(stderr, "the test button did not appear\n");
        return 2;
    }

    QElapsedTimer clock;
    int tickCount = 0;
    qint64 worstDrift = 0; // ms between a tick and its whole second
    qint64 duration = -1;
    QObject::connect(&window.countdownTimer(), &QTimer::timeout, &app, [&] {
        // Connected after the window's own handler, so this sees the tick's effect.
        const qint64 now = clock.elapsed();
        ++tickCount;
        worstDrift = std::max(worstDrift, std::abs(now - tickCount * 1000));
        if (!window.form().isShown(Control::Countdown)) {
            duration = clock.nsecsElapsed();
            app.quit();
        }
    });
    QTimer::singleShot(60000, &app, [&] { app.exit(1); }); // never hang

    clock.start();
    press(window, Control::TestButton);
    if (app.exec() != 0 || duration < 0) {
        std::fprintf(stderr, "the countdown did not end within 60 s\n");
        return 1;
    }
    std::printf("countdown: %d ticks in %.3f s (worst tick %lld ms off its second), title %s\n",
                tickCount, duration / 1e9, static_cast<long long>(worstDrift),
                qPrintable(window.form().caption(Control::Score)));
    return 0;
}
