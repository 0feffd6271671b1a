// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The timed test: unlocking it with real answers, the countdown, the rank title, and how the
// drill's own buttons act while a test runs. Ticks of the countdown timer are delivered by hand.

#include "testsupport.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

namespace {

// Poses addition problems with operands the test knows, and answers them with the real keys.
struct AdditionDrill {
    ScriptedWindow &w;
    int sum = 0;
    int posed = 0;

    // The addition generator draws the second operand first.
    void queue()
    {
        const int a = posed % 10;
        const int b = (posed * 7 + 3) % 10;
        w.willDraw(b, 10);
        w.willDraw(a, 10);
        sum = a + b;
        ++posed;
    }
    void choose()
    {
        queue();
        w.press(Control::OperationButton, int(Operation::Addition));
    }
    void next()
    {
        queue();
        w.press(Control::NextProblemButton, int(Operation::Addition));
    }
    void answerRight() { w.press(Control::AnswerKey, sum); }
    void answerWrong() { w.press(Control::AnswerKey, sum + 1); } // sums stay below 19

    // 21 correct answers, then the next-problem press that reveals the test button.
    void reachTestButton()
    {
        choose();
        for (int i = 0; i < 21; ++i) {
            answerRight();
            QVERIFY(!w.form().isShown(Control::TestButton));
            next();
        }
    }
    void startTest()
    {
        reachTestButton();
        QVERIFY(w.form().isShown(Control::TestButton));
        w.press(Control::TestButton);
    }
};

} // namespace

class TimedTestTest : public QObject
{
    Q_OBJECT

private slots:
    void rankTitle_data();
    void rankTitle();
    void countdownCourse();
    void startKeepsProblemAndResetsSelector();
    void scoreAfterTheEnd_data();
    void scoreAfterTheEnd();
    void backToMenuDuringTest();
    void choosingOperationDuringTest();
    void restartFromReshownButton();
    void testButtonNeedsTwentyOne_data();
    void testButtonNeedsTwentyOne();
    void buttonLeftShownWhenTestEnds();
    void everyPressCountsUntilCaughtUp();
    void countdownNeverRunsAhead();
};

void TimedTestTest::rankTitle_data()
{
    QTest::addColumn<int>("correct");
    QTest::addColumn<QString>("label4");
    QTest::newRow("0") << 0 << QStringLiteral("９級");
    QTest::newRow("1") << 1 << QStringLiteral("８級");
    QTest::newRow("3") << 3 << QStringLiteral("８級");
    QTest::newRow("4") << 4 << QStringLiteral("７級");
    QTest::newRow("6") << 6 << QStringLiteral("７級");
    QTest::newRow("7") << 7 << QStringLiteral("６級");
    QTest::newRow("8") << 8 << QStringLiteral("６級");
    QTest::newRow("9") << 9 << QStringLiteral("５級");
    QTest::newRow("10") << 10 << QStringLiteral("５級");
    QTest::newRow("11") << 11 << QStringLiteral("４級");
    QTest::newRow("12") << 12 << QStringLiteral("４級");
    QTest::newRow("13") << 13 << QStringLiteral("３級");
    QTest::newRow("14") << 14 << QStringLiteral("２級");
    QTest::newRow("15") << 15 << QStringLiteral("１級");
    QTest::newRow("16") << 16 << QStringLiteral("１級");
    QTest::newRow("17") << 17 << QStringLiteral("初段");
    QTest::newRow("18") << 18 << QStringLiteral("２段");
    QTest::newRow("19") << 19 << QStringLiteral("３段");
    QTest::newRow("20") << 20 << QStringLiteral("名人");
    QTest::newRow("40") << 40 << QStringLiteral("名人");
    // No title: the percentage of the one answer given in the test stays.
    QTest::newRow("negative") << -1 << QStringLiteral("100");
}

void TimedTestTest::rankTitle()
{
    QFETCH(int, correct);
    QFETCH(QString, label4);
    ScriptedWindow w;
    AdditionDrill d{w};
    d.startTest();
    d.answerRight();
    QCOMPARE(w.form().caption(Control::Score), QStringLiteral("100"));

    w.countdownTicks(30);
    QVERIFY(w.window->timedTest().isRunning());
    w.window->state().correctCount = std::int16_t(correct);
    w.window->timedTest().tick();

    QCOMPARE(w.form().caption(Control::Score), label4);
    QCOMPARE(w.state().correctCount, 0);
    QCOMPARE(w.state().wrongCount, 0);
    QVERIFY(!w.form().isShown(Control::Countdown));
}

void TimedTestTest::countdownCourse()
{
    ScriptedWindow w;
    AdditionDrill d{w};
    d.startTest();
    QTimer &timer2 = w.window->countdownTimer();
    QVERIFY(timer2.isActive());
    QCOMPARE(timer2.interval(), 1000);
    QVERIFY(!w.form().isShown(Control::TestButton));
    QVERIFY(w.form().isShown(Control::Countdown));
    QCOMPARE(w.form().caption(Control::Countdown), QStringLiteral("30"));
    QCOMPARE(w.state().secondsLeft, 30);

    for (int k = 1; k <= 30; ++k) {
        w.window->timedTest().tick();
        QCOMPARE(w.state().secondsLeft, 30 - k);
        QCOMPARE(w.form().caption(Control::Countdown), QString::number(30 - k));
        QVERIFY(w.form().isShown(Control::Countdown));
        QVERIFY(timer2.isActive());
    }

    // The thirty-first tick ends the test and changes nothing else on the board.
    QStringList board = shownControls(w.form());
    w.window->timedTest().tick();
    board.removeOne(QStringLiteral("Countdown(0)"));
    QCOMPARE(shownControls(w.form()), board);
    QVERIFY(!timer2.isActive());
    QCOMPARE(w.state().secondsLeft, -1);
    QCOMPARE(w.form().caption(Control::Countdown), QStringLiteral("-1"));
    QCOMPARE(w.form().caption(Control::Score), QStringLiteral("９級"));
    QCOMPARE(w.state().correctCount, 0);
    QCOMPARE(w.state().wrongCount, 0);

    // Idle again: practice goes on and nothing counts down any more.
    d.answerRight();
    d.next();
    w.press(Control::BackButton);
    d.choose();
    QCoreApplication::processEvents();
    QVERIFY(!timer2.isActive());
    QVERIFY(!w.form().isShown(Control::Countdown));
    QCOMPARE(w.state().secondsLeft, -1);
    QCOMPARE(w.random->exhausted, 0);
}

void TimedTestTest::startKeepsProblemAndResetsSelector()
{
    ScriptedWindow w;
    AdditionDrill d{w};
    d.reachTestButton();
    for (int i = 0; i < 3; ++i)
        w.press(Control::FixedOperandButton);
    QCOMPARE(w.form().caption(Control::FixedOperandButton), QStringLiteral("3"));
    const DrillState before = w.state();
    QStringList board = shownControls(w.form());
    QCOMPARE(before.problemCount, 22);

    w.press(Control::TestButton);
    board.removeOne(QStringLiteral("TestButton(0)"));
    board << QStringLiteral("Countdown(0)");
    board.sort();
    QStringList now = shownControls(w.form());
    now.sort();
    QCOMPARE(now, board);
    QVERIFY(w.form().isShown(Control::BackButton));
    QCOMPARE(w.form().caption(Control::FixedOperandButton), QStringLiteral("R"));
    QCOMPARE(w.state().fixedOperand, 0);
    QCOMPARE(w.state().problemCount, before.problemCount);
    QCOMPARE(w.state().answer, before.answer);
    QCOMPARE(w.state().correctCount, 0);
    QCOMPARE(w.state().wrongCount, 0);
    for (Control label : {Control::CorrectCount, Control::WrongCount, Control::Score}) {
        QVERIFY(w.form().isShown(label));
        QCOMPARE(w.form().caption(label), QString());
    }

    // The problem on screen is the test's first.
    d.answerRight();
    QCOMPARE(w.form().caption(Control::CorrectCount), QStringLiteral("1"));
    QCOMPARE(w.form().caption(Control::Score), QStringLiteral("100"));

    // An operand fixed during the test holds for its following problems.
    w.press(Control::FixedOperandButton);
    w.willDraw(4, 10); // only the second operand is drawn
    w.press(Control::NextProblemButton, int(Operation::Addition));
    QVERIFY(w.form().isShown(Control::FirstOnesAndSigns, 1));
    QVERIFY(w.form().isShown(Control::SecondOperand, 4));
    w.press(Control::AnswerKey, 5);
    QCOMPARE(w.state().correctCount, 2);
    QVERIFY(w.script.isEmpty());
    QCOMPARE(w.random->exhausted, 0);
}

void TimedTestTest::scoreAfterTheEnd_data()
{
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("label2");
    QTest::addColumn<QString>("label3");
    QTest::addColumn<QString>("label4");
    QTest::newRow("right answer") << true << "1" << "0" << "100";
    QTest::newRow("wrong answer") << false << "0" << "1" << "0";
}

void TimedTestTest::scoreAfterTheEnd()
{
    QFETCH(bool, right);
    QFETCH(QString, label2);
    QFETCH(QString, label3);
    QFETCH(QString, label4);
    ScriptedWindow w;
    AdditionDrill d{w};
    d.startTest();
    d.answerRight();
    d.next();
    d.answerWrong();
    d.next();
    d.answerRight();
    QCOMPARE(w.form().caption(Control::Score), QStringLiteral("66"));

    w.countdownTicks(31);
    QCOMPARE(w.form().caption(Control::Score), QStringLiteral("８級"));
    QCOMPARE(w.form().caption(Control::CorrectCount), QStringLiteral("2"));
    QCOMPARE(w.form().caption(Control::WrongCount), QStringLiteral("1"));
    QCOMPARE(w.state().correctCount, 0);
    QCOMPARE(w.state().wrongCount, 0);

    d.next();
    if (right)
        d.answerRight();
    else
        d.answerWrong();
    QCOMPARE(w.form().caption(Control::CorrectCount), label2);
    QCOMPARE(w.form().caption(Control::WrongCount), label3);
    QCOMPARE(w.form().caption(Control::Score), label4);
}

void TimedTestTest::backToMenuDuringTest()
{
    ScriptedWindow w;
    AdditionDrill d{w};
    d.startTest();
    d.answerRight();
    w.countdownTicks(3);

    w.press(Control::BackButton);
    QVERIFY(w.form().isShown(Control::OperationButton, 0));
    QVERIFY(!w.form().isShown(Control::Score));
    QVERIFY(w.window->countdownTimer().isActive());
    QVERIFY(w.form().isShown(Control::Countdown));
    QCOMPARE(w.form().caption(Control::Countdown), QStringLiteral("27"));
    w.window->timedTest().tick();
    QVERIFY(w.form().isShown(Control::Countdown));
    QCOMPARE(w.form().caption(Control::Countdown), QStringLiteral("26"));

    w.countdownTicks(27);
    QVERIFY(!w.window->countdownTimer().isActive());
    QVERIFY(!w.form().isShown(Control::Countdown));
    QVERIFY(!w.form().isShown(Control::Score));
    QCOMPARE(w.form().caption(Control::Score), QStringLiteral("８級"));
    QCOMPARE(w.state().correctCount, 0);

    // The title written while in the menu is never seen.
    d.choose();
    QVERIFY(w.form().isShown(Control::Score));
    QCOMPARE(w.form().caption(Control::Score), QString());
}

void TimedTestTest::choosingOperationDuringTest()
{
    ScriptedWindow w;
    AdditionDrill d{w};
    d.startTest();
    for (int i = 0; i < 3; ++i) {
        d.answerRight();
        d.next();
    }
    QCOMPARE(w.state().correctCount, 3);
    w.countdownTicks(5);

    w.press(Control::BackButton);
    d.choose();
    QCOMPARE(w.state().correctCount, 0);
    QCOMPARE(w.state().wrongCount, 0);
    QCOMPARE(w.form().caption(Control::CorrectCount), QString());
    QVERIFY(w.window->countdownTimer().isActive());
    QVERIFY(w.form().isShown(Control::Countdown));
    QCOMPARE(w.form().caption(Control::Countdown), QStringLiteral("25"));
    QCOMPARE(w.state().secondsLeft, 25);

    // Only the answer given after the choice goes into the title: one, not four.
    d.answerRight();
    w.countdownTicks(25);
    QVERIFY(w.window->countdownTimer().isActive());
    w.window->timedTest().tick();
    QVERIFY(!w.window->countdownTimer().isActive());
    QCOMPARE(w.form().caption(Control::Score), QStringLiteral("８級"));
}

void TimedTestTest::restartFromReshownButton()
{
    ScriptedWindow w;
    AdditionDrill d{w};
    d.startTest();
    w.countdownTicks(10);
    QTimer &timer2 = w.window->countdownTimer();

    for (int i = 0; i < 21; ++i) {
        d.answerRight();
        QVERIFY(!w.form().isShown(Control::TestButton));
        d.next();
    }
    QVERIFY(w.form().isShown(Control::TestButton));
    QCOMPARE(w.form().caption(Control::Countdown), QStringLiteral("20"));

    // Let part of the running second pass; no events are processed, so no tick slips in.
    QThread::msleep(250);
    const int untilOldTick = timer2.remainingTime();
    QVERIFY2(untilOldTick <= 800, qPrintable(QString::number(untilOldTick)));

    w.press(Control::TestButton);
    // A fresh second: the old phase's tick would come well before the restarted timer's.
    const int untilNewTick = timer2.remainingTime();
    QVERIFY2(untilNewTick > untilOldTick + 100,
             qPrintable(QStringLiteral("%1 ms before, %2 ms after").arg(untilOldTick).arg(untilNewTick)));
    QVERIFY(timer2.isActive());
    QVERIFY(!w.form().isShown(Control::TestButton));
    QVERIFY(w.form().isShown(Control::Countdown));
    QCOMPARE(w.form().caption(Control::Countdown), QStringLiteral("30"));
    QCOMPARE(w.state().secondsLeft, 30);
    QCOMPARE(w.state().correctCount, 0);
    QCOMPARE(w.state().wrongCount, 0);
    QCOMPARE(w.form().caption(Control::CorrectCount), QString());

    // The restarted test runs its full 31 ticks.
    w.countdownTicks(30);
    QVERIFY(timer2.isActive());
    QCOMPARE(w.form().caption(Control::Countdown), QStringLiteral("0"));
    w.window->timedTest().tick();
    QVERIFY(!timer2.isActive());
    QCOMPARE(w.form().caption(Control::Score), QStringLiteral("９級"));
}

void TimedTestTest::testButtonNeedsTwentyOne_data()
{
    QTest::addColumn<int>("correct");
    QTest::addColumn<bool>("starts");
    QTest::newRow("0") << 0 << false;
    QTest::newRow("20") << 20 << false;
    QTest::newRow("21") << 21 << true;
    QTest::newRow("40") << 40 << true;
}

void TimedTestTest::testButtonNeedsTwentyOne()
{
    QFETCH(int, correct);
    QFETCH(bool, starts);
    ScriptedWindow w;
    AdditionDrill d{w};
    d.reachTestButton();
    QVERIFY(w.form().isShown(Control::TestButton));
    w.press(Control::FixedOperandButton);
    w.press(Control::FixedOperandButton);
    w.window->state().correctCount = std::int16_t(correct);
    const DrillState before = w.state();
    const QStringList board = shownControls(w.form());
    const QString label2 = w.form().caption(Control::CorrectCount);

    w.press(Control::TestButton);
    QCOMPARE(w.window->countdownTimer().isActive(), starts);
    if (starts) {
        QCOMPARE(w.form().caption(Control::Countdown), QStringLiteral("30"));
        QCOMPARE(w.form().caption(Control::FixedOperandButton), QStringLiteral("R"));
        QCOMPARE(w.state().correctCount, 0);
    } else {
        QCOMPARE(w.state(), before);
        QCOMPARE(shownControls(w.form()), board);
        QCOMPARE(w.form().caption(Control::FixedOperandButton), QStringLiteral("2"));
        QCOMPARE(w.form().caption(Control::CorrectCount), label2);
    }
}

// 21 answers inside a test show the button again; if the test ends before it is pressed, the
// counts are 0 and the button does nothing until the next problem hides it.
void TimedTestTest::buttonLeftShownWhenTestEnds()
{
    ScriptedWindow w;
    AdditionDrill d{w};
    d.startTest();
    for (int i = 0; i < 21; ++i) {
        d.answerRight();
        d.next();
    }
    QVERIFY(w.form().isShown(Control::TestButton));
    w.countdownTicks(31);
    QVERIFY(w.form().isShown(Control::TestButton));
    QCOMPARE(w.form().caption(Control::Score), QStringLiteral("名人"));
    QCOMPARE(w.state().correctCount, 0);

    const DrillState before = w.state();
    w.press(Control::TestButton);
    QCOMPARE(w.state(), before);
    QVERIFY(!w.window->countdownTimer().isActive());
    QVERIFY(!w.form().isShown(Control::Countdown));
    QCOMPARE(w.form().caption(Control::Score), QStringLiteral("名人"));

    d.next();
    QVERIFY(!w.form().isShown(Control::TestButton));
}

// The test zeroes the counts but not problemCount, so presses count until the total has
// caught up with the problems posed.
void TimedTestTest::everyPressCountsUntilCaughtUp()
{
    ScriptedWindow w;
    AdditionDrill d{w};
    d.startTest();
    QCOMPARE(w.state().problemCount, 22);
    for (int i = 1; i <= 20; ++i) {
        d.answerRight();
        QCOMPARE(w.state().correctCount, i);
    }
    QCOMPARE(w.form().caption(Control::CorrectCount), QStringLiteral("20"));
    w.countdownTicks(31);
    QCOMPARE(w.form().caption(Control::Score), QStringLiteral("名人"));

    // After the end the same holds, up to problemCount and no further.
    for (int i = 0; i < 25; ++i)
        d.answerRight();
    QCOMPARE(w.state().correctCount, 22);
    QCOMPARE(w.form().caption(Control::CorrectCount), QStringLiteral("22"));
}

// In real time, as the learner sees it: the countdown's caption shows 30 - k not before k seconds
// after the press that started the test. A timer that may fire early (Qt's coarse timers fire up
// to 5 % of the interval before time) takes a second away now and then. Late is allowed for, as a
// loaded machine delays the change, and a late change may catch up more than one second at once;
// three seconds must be counted within four.
void TimedTestTest::countdownNeverRunsAhead()
{
    ScriptedWindow w;
    AdditionDrill d{w};
    d.reachTestButton();
    constexpr qint64 Second = 1'000'000'000; // ns
    constexpr qint64 Slack = 1'000'000;     // the caption may round the start down to the millisecond
    constexpr int Seconds = 3;
    QElapsedTimer sincePress;
    sincePress.start(); // before the press, so no later than the program's own start
    w.press(Control::TestButton);
    QCOMPARE(w.form().caption(Control::Countdown), QStringLiteral("30"));

    int counted = 0;
    while (counted < Seconds && sincePress.nsecsElapsed() < (Seconds + 1) * Second) {
        QTest::qWait(1);
        const QString caption = w.form().caption(Control::Countdown);
        const int now = 30 - caption.toInt();
        if (now == counted)
            continue;
        const qint64 at = sincePress.nsecsElapsed();
        QVERIFY2(now > counted, qPrintable(QStringLiteral("%1 after %2").arg(caption).arg(30 - counted)));
        QVERIFY2(at >= now * Second - Slack,
                 qPrintable(QStringLiteral("%1 shown %2 ms after the press, before its time, %3 ms")
                                .arg(caption).arg(at / 1e6, 0, 'f', 1).arg(now * 1000)));
        counted = now;
    }
    QVERIFY2(counted >= Seconds, qPrintable(QStringLiteral("%1 seconds counted in %2 s").arg(counted).arg(Seconds + 1)));
}

QTEST_MAIN(TimedTestTest)
#include "tst_timedtest.moc"
