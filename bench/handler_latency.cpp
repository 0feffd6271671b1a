// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Run time of every press handler and of both tick handlers of the real window, offscreen.
// A press is timed around the button's click(), so it includes Qt's clicked signal and the form's
// dispatch; a tick around the tick handler. Whatever brings the board into position for the next
// sample (and the painting between presses) stays outside the clock.
//
//   handler_latency [SAMPLES]     default 2000 timed samples per handler, after 100 warm-up ones

#include "form.h"
#include "mainwindow.h"
#include "randomsource.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int WarmUp = 100;

class SeededRandom final : public RandomSource
{
public:
    double uniform() override
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return double((z ^ (z >> 31)) >> 11) * 0x1.0p-53;
    }
    int below(int n) { return int(uniform() * n); }

private:
    quint64 m_state = 42;
};

struct Bench {
    MainWindow &window;
    SeededRandom pick; // which member to press; separate from the drill's own draws

    QAbstractButton *button(Control control, int index = 0)
    {
        auto *b = qobject_cast<QAbstractButton *>(window.form().widget(control, index));
        if (!b || b->isHidden()) {
            std::fprintf(stderr, "%s(%d) is not shown\n", controlName(control), index);
            std::exit(2);
        }
        return b;
    }
    void press(Control control, int index = 0) { button(control, index)->click(); }
    void settle() { QCoreApplication::sendPostedEvents(); }

    // Times `timed` after `prepare`, `samples` times.
    void measure(const char *name, int samples, const std::function<void()> &prepare,
                 const std::function<void()> &timed)
    {
        std::vector<double> us;
        QElapsedTimer clock;
        for (int i = 0; i < WarmUp + samples; ++i) {
            prepare();
            settle();
            clock.start();
            timed();
            const qint64 ns = clock.nsecsElapsed();
            settle();
            if (i >= WarmUp)
                us.push_back(ns / 1000.0);
        }
        std::sort(us.begin(), us.end());
        const double median = us[us.size() / 2];
        const double p99 = us[std::min(us.size() - 1, size_t(us.size() * 0.99))];
        std::printf("RESULT,latency_median %s,%.1f,us,< 50,%s\n", name, median,
                    median < 50 ? "met" : "MISSED");
        std::printf("RESULT,latency_p99 %s,%.1f,us,,\n", name, p99);
        std::fflush(stdout);
    }

    // Leaves the board in a problem of `op`, from whatever state it is in.
    void problemOf(Operation op)
    {
        if (!window.form().isShown(Control::command3, 0))
            press(Control::Command4);
        press(Control::command3, int(op));
    }
    void toMenu()
    {
        if (!window.form().isShown(Control::command3, 0))
            press(Control::Command4);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int samples = argc > 1 ? std::max(10, QString::fromLocal8Bit(argv[1]).toInt()) : 2000;

    MainWindow window(std::make_unique<SeededRandom>());
    window.show();
    Bench b{window, {}};
    b.settle();
    // The real timers stay as the window set them; the event loop never runs, so they never fire
    // and every tick below is one the benchmark delivers itself.

    // Answer keys, each on a fresh problem of a random one-key operation.
    const Operation oneKey[] = {Operation::Addition, Operation::Subtraction, Operation::Division};
    Operation current = Operation::Addition;
    b.problemOf(current);
    b.measure("Command1 answer key", samples,
              [&] {
                  current = oneKey[b.pick.below(3)];
                  b.problemOf(current);
              },
              [&] { b.press(Control::Command1, b.pick.below(21)); });

    b.problemOf(Operation::Multiplication);
    b.measure("Command6 tens pad", samples, [] {}, [&] { b.press(Control::Command6, b.pick.below(10)); });
    b.measure("Command7 ones pad", samples,
              [&] { b.press(Control::Command2, int(Operation::Multiplication)); },
              [&] { b.press(Control::Command7, b.pick.below(10)); });

    int op = 0;
    b.measure("command3 operation menu", samples,
              [&] {
                  b.toMenu();
                  op = b.pick.below(4);
              },
              [&] { b.press(Control::command3, op); });
    b.measure("Command2 next problem", samples,
              [&] {
                  op = b.pick.below(4);
                  b.problemOf(Operation(op));
                  // Answered, so the press also clears a mark and a revealed answer.
                  b.press(op == int(Operation::Multiplication) ? Control::Command7 : Control::Command1);
              },
              [&] { b.press(Control::Command2, op); });
    b.measure("Command4 back to menu", samples, [&] { b.problemOf(Operation(b.pick.below(4))); },
              [&] { b.press(Control::Command4); });
    b.measure("Command5 operand selector", samples, [] {}, [&] { b.press(Control::Command5); });

    // The test button appears through the unlock rule: 21 counted right answers, then a press of
    // the next-problem button. The counts are set directly to keep the preparation short.
    b.problemOf(Operation::Addition);
    b.measure("Command8 test start", samples,
              [&] {
                  DrillState &s = window.state();
                  s.problemCount = std::max<qint16>(s.problemCount, 100);
                  s.correctCount = 21;
                  s.wrongCount = 0;
                  b.press(Control::Command2, int(Operation::Addition));
              },
              [&] { b.press(Control::Command8); });

    b.toMenu();
    b.measure("Timer1 tick", samples,
              [&] {
                  // About 30 % of the ticks land while the frames play, as after Command4.
                  if (b.pick.below(40) == 0) {
                      b.problemOf(Operation::Addition);
                      b.press(Control::Command4);
                  }
              },
              [&] { window.intro().tick(); });

    // Every tick of a test, the final one with the rank title included.
    b.problemOf(Operation::Addition);
    b.measure("Timer2 tick", samples,
              [&] {
                  if (!window.countdownTimer().isActive()) {
                      DrillState &s = window.state();
                      s.problemCount = std::max<qint16>(s.problemCount, 100);
                      s.correctCount = 21;
                      b.press(Control::Command2, int(Operation::Addition));
                      b.press(Control::Command8);
                  }
              },
              [&] { window.timedTest().tick(); });
    return 0;
}
