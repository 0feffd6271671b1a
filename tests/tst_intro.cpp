// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The opening animation: the frame course tick by tick (ticks delivered by hand), replays after
// a board reset, and the real 100 ms timer, which stops once the stage is gone.

#include "testsupport.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QtTest>

namespace {

QList<int> shownFrames(Form &form)
{
    QList<int> frames;
    for (int i = 0; i < IntroAnimation::FrameCount; ++i) {
        if (form.isShown(Control::IntroBall, i))
            frames << i;
    }
    return frames;
}

// Frames that would be on screen with the window shown: their own flag and the stage's.
QList<int> visibleFrames(ScriptedWindow &w)
{
    QList<int> frames;
    for (int i = 0; i < IntroAnimation::FrameCount; ++i) {
        if (w.form().widget(Control::IntroBall, i)->isVisibleTo(w.window.get()))
            frames << i;
    }
    return frames;
}

// Every explicit show and hide of the watched controls, in order.
class VisibilityLog : public QObject
{
public:
    void watch(QWidget *widget) { widget->installEventFilter(this); }
    QStringList entries;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShowToParent)
            entries << QStringLiteral("show ") + watched->objectName();
        else if (event->type() == QEvent::HideToParent)
            entries << QStringLiteral("hide ") + watched->objectName();
        return false;
    }
};

void watchStageAndFrames(VisibilityLog &log, Form &form)
{
    log.watch(form.widget(Control::IntroStage));
    for (int i = 0; i < IntroAnimation::FrameCount; ++i)
        log.watch(form.widget(Control::IntroBall, i));
}

// Through the menu and back: a division problem (uncovered by the stage), then BackButton.
void chooseAndGoBack(ScriptedWindow &w)
{
    w.willDraw(3, 10);    // quotient
    w.willDraw(4, 9, 1);  // divisor
    w.press(Control::OperationButton, int(Operation::Division));
    QVERIFY(w.form().isShown(Control::BackButton));
    w.press(Control::BackButton);
}

} // namespace

class IntroTest : public QObject
{
    Q_OBJECT

private slots:
    void frameCourse_data();
    void frameCourse();
    void showsAndHidesInOrder();
    void clearBoardReplays_data();
    void clearBoardReplays();
    void afterTheStageNothingRuns();
    void realTimerRemovesStage();
    void realTimerReplaysAfterEarlyReset();
};

void IntroTest::frameCourse_data()
{
    QTest::addColumn<int>("tickCount");
    QTest::addColumn<QList<int>>("frames");
    QTest::addColumn<int>("introFrame");
    QTest::addColumn<bool>("stage");
    QTest::newRow("before tick 1") << 0 << QList<int>{} << 0 << true;
    for (int k = 1; k <= 11; ++k)
        QTest::addRow("tick %d", k) << k << QList<int>{k - 1} << k << true;
    QTest::newRow("tick 12") << 12 << QList<int>{} << 12 << false;
    QTest::newRow("a late tick changes nothing") << 13 << QList<int>{} << 12 << false;
}

void IntroTest::frameCourse()
{
    QFETCH(int, tickCount);
    QFETCH(QList<int>, frames);
    QFETCH(int, introFrame);
    QFETCH(bool, stage);
    ScriptedWindow w;
    w.introTicks(tickCount);
    QCOMPARE(shownFrames(w.form()), frames);
    QCOMPARE(visibleFrames(w), frames);
    QCOMPARE(w.state().introFrame, introFrame);
    QCOMPARE(w.form().isShown(Control::IntroStage), stage);
    // The timer runs exactly as long as something can still change on screen.
    QCOMPARE(w.window->introTimer().isActive(), stage);
}

// Each tick shows its frame before hiding the previous one; frame 11 comes and goes within the
// twelfth tick together with the stage, and later ticks change nothing.
void IntroTest::showsAndHidesInOrder()
{
    ScriptedWindow w;
    VisibilityLog log;
    watchStageAndFrames(log, w.form());

    QStringList expected;
    for (int k = 1; k <= 30; ++k) {
        w.window->intro().tick();
        if (k == 1) {
            expected << "show IntroBall(0)";
        } else if (k <= 11) {
            expected << QStringLiteral("show IntroBall(%1)").arg(k - 1)
                     << QStringLiteral("hide IntroBall(%1)").arg(k - 2);
        } else if (k == 12) {
            expected << "show IntroBall(11)" << "hide IntroBall(10)" << "hide IntroBall(11)"
                     << "hide IntroStage(0)";
        }
        QCOMPARE(log.entries, expected);
        QVERIFY2(!w.form().isShown(Control::IntroBall, 11), qPrintable(QStringLiteral("tick %1").arg(k)));
        QCOMPARE(w.form().isShown(Control::IntroStage), k < 12);
    }
}

void IntroTest::clearBoardReplays_data()
{
    QTest::addColumn<int>("ticksBefore");
    QTest::newRow("before the first tick") << 0;
    QTest::newRow("at frame 4") << 5;
    QTest::newRow("at frame 10") << 11;
}

void IntroTest::clearBoardReplays()
{
    QFETCH(int, ticksBefore);
    ScriptedWindow w;
    w.introTicks(ticksBefore);
    chooseAndGoBack(w);
    QCOMPARE(w.state().introFrame, 0);
    QCOMPARE(shownFrames(w.form()), QList<int>{});
    QVERIFY(w.form().isShown(Control::IntroStage));

    for (int k = 1; k <= 11; ++k) {
        w.window->intro().tick();
        QCOMPARE(visibleFrames(w), QList<int>{k - 1});
        QVERIFY(w.form().isShown(Control::IntroStage));
    }
    w.window->intro().tick();
    QCOMPARE(shownFrames(w.form()), QList<int>{});
    QVERIFY(!w.form().isShown(Control::IntroStage));
    QCOMPARE(w.state().introFrame, 12);
}

// Once the stage is gone nothing of the animation can be seen again, so nothing runs: a board
// reset leaves the frames hidden, introFrame at 0 and the timer stopped.
void IntroTest::afterTheStageNothingRuns()
{
    ScriptedWindow w;
    w.introTicks(12);
    QVERIFY(!w.form().isShown(Control::IntroStage));
    QVERIFY(!w.window->introTimer().isActive());
    VisibilityLog log;
    watchStageAndFrames(log, w.form());
    chooseAndGoBack(w);
    QCOMPARE(w.state().introFrame, 0);
    QVERIFY(!w.window->introTimer().isActive());
    QVERIFY(!w.form().isShown(Control::IntroStage));
    QCOMPARE(shownFrames(w.form()), QList<int>{});
    QCOMPARE(log.entries, QStringList{});
}

// The one test on the real intro timer: the whole animation runs by itself in about 1.2 s.
void IntroTest::realTimerRemovesStage()
{
    QElapsedTimer clock;
    clock.start();
    ScriptedWindow w;
    VisibilityLog log;
    watchStageAndFrames(log, w.form());
    QVERIFY(w.form().isShown(Control::IntroStage));
    QCOMPARE(shownFrames(w.form()), QList<int>{});
    QCOMPARE(w.window->introTimer().interval(), 100);

    QTRY_VERIFY_WITH_TIMEOUT(!w.form().isShown(Control::IntroStage), 5000);
    const qint64 elapsed = clock.elapsed();
    // Twelve ticks of 100 ms; a coarse timer may fire each up to 5 % early.
    QVERIFY2(elapsed >= 1100, qPrintable(QString::number(elapsed)));
    QCOMPARE(w.state().introFrame, 12);
    QStringList shows = log.entries.filter(QStringLiteral("show "));
    QStringList expected;
    for (int i = 0; i < IntroAnimation::FrameCount; ++i)
        expected << QStringLiteral("show IntroBall(%1)").arg(i);
    QCOMPARE(shows, expected);
    QCOMPARE(log.entries.last(), QStringLiteral("hide IntroStage(0)"));
    QVERIFY(!w.window->introTimer().isActive());
    // And it stays quiet: no later tick hides anything again.
    const qsizetype entries = log.entries.size();
    QTest::qWait(350);
    QCOMPARE(log.entries.size(), entries);
}

// Back to the menu while the ball still bounces: the learner sees the animation again from
// frame 0, and the stage goes twelve ticks after the reset.
void IntroTest::realTimerReplaysAfterEarlyReset()
{
    ScriptedWindow w;
    VisibilityLog log;
    watchStageAndFrames(log, w.form());
    QTRY_VERIFY_WITH_TIMEOUT(w.state().introFrame >= 5, 5000);
    QVERIFY(w.form().isShown(Control::IntroStage));
    chooseAndGoBack(w);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(w.state().introFrame, 0);
    log.entries.clear();

    QTRY_VERIFY_WITH_TIMEOUT(!w.form().isShown(Control::IntroStage), 5000);
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed >= 1100, qPrintable(QString::number(elapsed)));
    QStringList expected;
    for (int i = 0; i < IntroAnimation::FrameCount; ++i)
        expected << QStringLiteral("show IntroBall(%1)").arg(i);
    QCOMPARE(log.entries.filter(QStringLiteral("show ")), expected);
    QVERIFY(!w.window->introTimer().isActive());
}

QTEST_MAIN(IntroTest)
#include "tst_intro.moc"
