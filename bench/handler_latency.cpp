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

struct Bench {
    MainWindow &window;
    SeededRandom pick; // which member to press; separate from the drill's own draws

    QAbstractButton *button(Control control, int index = 0)
    {
        auto *b = qobject_cast<QAbstractButton *>(window.form().widget(control, index));
        if (!b || b->isHidden()) {
            std::fprintf(stderr, "%s(%d) is not shown\n", roleName(control), index);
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
        if (!window.form().isShown(Control::OperationButton, 0))
            press(Control::BackButton);
        press(Control::OperationButton, int(op));
    }
    void toMenu()
    {
        if (!window.form().isShown(Control::OperationButton, 0))
            press(Control::BackButton);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int samples = argc > 1 ? std::max(10, QString::fromLocal8Bit(argv[1]).toInt()) : 2000;

    MainWindow window(std::make_unique<SeededRandom>(42));
    window.show();
    Bench b{window, SeededRandom(42)};
    b.settle();
    // The real timers stay as the window set them; the event loop never runs, so they never fire
    // and every tick below is one the benchmark delivers itself.

    // Answer keys, each on a fresh problem of a random one-key operation.
    const Operation oneKey[] = {Operation::Addition, Operation::Subtraction, Operation::Division};
    Operation current = Operation::Addition;
    b.problemOf(current);
    b.measure("answer key", samples,
              [&] {
                  current = oneKey[b.pick.draw(3)];
                  b.problemOf(current);
              },
              [&] { b.press(Control::AnswerKey, b.pick.draw(21)); });

    b.problemOf(Operation::Multiplication);
    b.measure("tens pad", samples, [] {}, [&] { b.press(Control::TensKey, b.pick.draw(10)); });
    b.measure("ones pad", samples,
              [&] { b.press(Control::NextProblemButton, int(Operation::Multiplication)); },
              [&] { b.press(Control::OnesKey, b.pick.draw(10)); });

    int op = 0;
    b.measure("operation menu", samples,
              [&] {
                  b.toMenu();
                  op = b.pick.draw(4);
              },
              [&] { b.press(Control::OperationButton, op); });
    b.measure("next problem", samples,
              [&] {
                  op = b.pick.draw(4);
                  b.problemOf(Operation(op));
                  // Answered, so the press also clears a mark and a revealed answer.
                  b.press(op == int(Operation::Multiplication) ? Control::OnesKey : Control::AnswerKey);
              },
              [&] { b.press(Control::NextProblemButton, op); });
    b.measure("back to menu", samples, [&] { b.problemOf(Operation(b.pick.draw(4))); },
              [&] { b.press(Control::BackButton); });
    b.measure("operand selector", samples, [] {}, [&] { b.press(Control::FixedOperandButton); });

    // The test button appears through the unlock rule: 21 counted right answers, then a press of
    // the next-problem button. The counts are set directly to keep the preparation short.
    b.problemOf(Operation::Addition);
    b.measure("test start", samples,
              [&] {
                  DrillState &s = window.state();
                  s.problemCount = std::max<std::int16_t>(s.problemCount, 100);
                  s.correctCount = 21;
                  s.wrongCount = 0;
                  b.press(Control::NextProblemButton, int(Operation::Addition));
              },
              [&] { b.press(Control::TestButton); });

    b.toMenu();
    b.measure("intro timer tick", samples,
              [&] {
                  // About 30 % of the ticks land while the frames play, as after BackButton.
                  if (b.pick.draw(40) == 0) {
                      b.problemOf(Operation::Addition);
                      b.press(Control::BackButton);
                  }
              },
              [&] { window.intro().tick(); });

    // Every tick of a test, the final one with the rank title included.
    b.problemOf(Operation::Addition);
    b.measure("countdown timer tick", samples,
              [&] {
                  if (!window.countdownTimer().isActive()) {
                      DrillState &s = window.state();
                      s.problemCount = std::max<std::int16_t>(s.problemCount, 100);
                      s.correctCount = 21;
                      b.press(Control::NextProblemButton, int(Operation::Addition));
                      b.press(Control::TestButton);
                  }
              },
              [&] { window.timedTest().tick(); });
    return 0;
}
