// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears without asking: the notifications the window shows after a press or
// a tick, as the accessibility layer sends them, and what it finds when it reads the whole window.

#include "testsupport.h"

#include "announcer.h"

#include <QAccessible>
#include <QApplication>
#include <QtGui/private/qguiapplication_p.h>
#include <QtTest>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// Records the accessibility events the window sends, in place of a screen reader.
struct Listener {
    QStringList heard;           // the names of the notifications shown, in order
    QList<QObject *> focusMoves; // the objects that got the focus, in order
    QList<QObject *> hidden;     // the controls told to be gone from the screen, in order
    QStringList valueTexts;      // texts given as an object's new value, which UI Automation speaks

    Listener()
    {
        current = this;
        // Qt sends accessibility events only while a screen reader listens; the test platform has
        // none, so it is told that one does, as Qt's own accessibility tests do.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        QAccessible::installUpdateHandler(record);
    }
    ~Listener()
    {
        QAccessible::installUpdateHandler(nullptr);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        current = nullptr;
    }

    static void record(QAccessibleEvent *event)
    {
        QAccessibleInterface *iface = event->accessibleInterface();
        if (!current || !iface)
            return;
        if (event->type() == QAccessible::ObjectShow && iface->role() == QAccessible::Notification)
            current->heard << iface->text(QAccessible::Name);
        if (event->type() == QAccessible::Focus)
            current->focusMoves << event->object();
        if (event->type() == QAccessible::ObjectHide && event->object()->isWidgetType())
            current->hidden << event->object();
        if (event->type() == QAccessible::ValueChanged) {
            const QVariant value = static_cast<QAccessibleValueChangeEvent *>(event)->value();
            if (value.typeId() == QMetaType::QString)
                current->valueTexts << value.toString();
        }
    }
    static inline Listener *current = nullptr;
};

// What Qt's UI Automation bridge turns into notification events for Narrator and NVDA: on Windows
// every message, as a text value change of the notification; elsewhere nothing.
QStringList spokenThroughUia(const QStringList &heard)
{
#ifdef Q_OS_WIN
    return heard;
#else
    Q_UNUSED(heard);
    return {};
#endif
}

// Presses given as pairs of control and index.
void pressAll(ScriptedWindow &w, const QList<int> &presses)
{
    for (qsizetype i = 0; i + 1 < presses.size(); i += 2)
        w.press(Control(presses[i]), presses[i + 1]);
}

QList<int> press(Control control, int index = 0)
{
    return {int(control), index};
}

// Queues the draws of one addition problem `first` + `second`.
void willAdd(ScriptedWindow &w, int first, int second)
{
    w.willDraw(second, 10);
    w.willDraw(first, 10);
}

// The names of the shown nodes below `node`, in tree order, skipping hidden branches.
void collectShownNames(QAccessibleInterface *node, QStringList &names)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        if (!child || child->state().invisible)
            continue;
        if (child->role() == QAccessible::Graphic || child->role() == QAccessible::StaticText)
            names << child->text(QAccessible::Name);
        collectShownNames(child, names);
    }
}

} // namespace

class AnnouncerTest : public QObject
{
    Q_OBJECT

private slots:
    void pressesAreHeard_data();
    void pressesAreHeard();
    void testStartAndEndAreHeard_data();
    void testStartAndEndAreHeard();
    void testRestartIsHeard_data();
    void testRestartIsHeard();
    void selectorIsHeard();
    void notificationIsInert();
    void wholeWindowReadsTheBoardAfterFiveProblems();
    void ringUnderTheCrossIsNotRead();
    void controlComesBackAsAFreshObject();
    void shownControlKeepsItsObject();
    void keyboardAloneDrillsAndHearsTheFocus();
};

void AnnouncerTest::pressesAreHeard_data()
{
    QTest::addColumn<QList<int>>("draws"); // value, count, first for each draw
    QTest::addColumn<QList<int>>("presses");
    QTest::addColumn<QStringList>("heard");

    const QList<int> add75{5, 10, 0, 7, 10, 0};
    const QList<int> sub136{13, 11, 9, 6, 10, 0};
    const QList<int> mul48{4, 10, 0, 8, 10, 0};
    const QList<int> div567{8, 10, 0, 7, 9, 1};
    const QString p75 = QStringLiteral("7 たす 5 は");
    const auto answered = [](const char *mark, int answer, int right, int wrong, int score) {
        return QStringLiteral("%1。こたえは %2。せいかい %3、まちがい %4、とくてん %5")
            .arg(QString::fromUtf8(mark))
            .arg(answer)
            .arg(right)
            .arg(wrong)
            .arg(score);
    };

    QTest::newRow("addition right") << add75 << press(Control::OperationButton, 0) + press(Control::AnswerKey, 12)
                                    << QStringList{p75, answered("せいかい", 12, 1, 0, 100)};
    QTest::newRow("addition wrong") << add75 << press(Control::OperationButton, 0) + press(Control::AnswerKey, 11)
                                    << QStringList{p75, answered("まちがい", 12, 0, 1, 0)};
    QTest::newRow("subtraction right") << sub136 << press(Control::OperationButton, 1) + press(Control::AnswerKey, 7)
                                       << QStringList{QStringLiteral("13 ひく 6 は"), answered("せいかい", 7, 1, 0, 100)};
    QTest::newRow("subtraction wrong") << sub136 << press(Control::OperationButton, 1) + press(Control::AnswerKey, 6)
                                       << QStringList{QStringLiteral("13 ひく 6 は"), answered("まちがい", 7, 0, 1, 0)};
    // The tens key alone changes nothing on the board and says nothing.
    QTest::newRow("multiplication right")
        << mul48 << press(Control::OperationButton, 2) + press(Control::TensKey, 3) + press(Control::OnesKey, 2)
        << QStringList{QStringLiteral("4 かける 8 は"), answered("せいかい", 32, 1, 0, 100)};
    QTest::newRow("multiplication wrong")
        << mul48 << press(Control::OperationButton, 2) + press(Control::TensKey, 2) + press(Control::OnesKey, 3)
        << QStringList{QStringLiteral("4 かける 8 は"), answered("まちがい", 32, 0, 1, 0)};
    QTest::newRow("division right") << div567 << press(Control::OperationButton, 3) + press(Control::AnswerKey, 8)
                                    << QStringList{QStringLiteral("56 わる 7 は"), answered("せいかい", 8, 1, 0, 100)};
    QTest::newRow("division wrong") << div567 << press(Control::OperationButton, 3) + press(Control::AnswerKey, 9)
                                    << QStringList{QStringLiteral("56 わる 7 は"), answered("まちがい", 8, 0, 1, 0)};

    // Later presses on one problem: heard only when the board changes for the learner.
    QTest::newRow("right twice: the second changes nothing")
        << add75 << press(Control::OperationButton, 0) + press(Control::AnswerKey, 12) + press(Control::AnswerKey, 12)
        << QStringList{p75, answered("せいかい", 12, 1, 0, 100)};
    QTest::newRow("wrong then right: the cross still covers the ring, nothing is counted")
        << add75 << press(Control::OperationButton, 0) + press(Control::AnswerKey, 11) + press(Control::AnswerKey, 12)
        << QStringList{p75, answered("まちがい", 12, 0, 1, 0)};
    QTest::newRow("right then wrong: the cross appears, nothing is counted")
        << add75 << press(Control::OperationButton, 0) + press(Control::AnswerKey, 12) + press(Control::AnswerKey, 11)
        << QStringList{p75, answered("せいかい", 12, 1, 0, 100), answered("まちがい", 12, 1, 0, 100)};
    // A problem left unanswered lets a later second press count: the count is heard.
    QTest::newRow("a counted second press")
        << add75 + add75
        << press(Control::OperationButton, 0) + press(Control::NextProblemButton, 0) + press(Control::AnswerKey, 12)
               + press(Control::AnswerKey, 12)
        << QStringList{p75, p75, answered("せいかい", 12, 1, 0, 100), answered("せいかい", 12, 2, 0, 100)};
    QTest::newRow("the next problem is heard even when it reads the same")
        << add75 + add75 << press(Control::OperationButton, 0) + press(Control::AnswerKey, 12) + press(Control::NextProblemButton, 0)
        << QStringList{p75, answered("せいかい", 12, 1, 0, 100), p75};
    QTest::newRow("back to the menu says nothing")
        << add75 << press(Control::OperationButton, 0) + press(Control::BackButton) << QStringList{p75};
}

void AnnouncerTest::pressesAreHeard()
{
    QFETCH(QList<int>, draws);
    QFETCH(QList<int>, presses);
    QFETCH(QStringList, heard);
    ScriptedWindow w;
    for (qsizetype i = 0; i < draws.size(); i += 3)
        w.willDraw(draws[i], draws[i + 1], draws[i + 2]);
    Listener listener;
    pressAll(w, presses);
    QCOMPARE(listener.heard, heard);
    QCOMPARE(listener.valueTexts, spokenThroughUia(heard));
    QCOMPARE(w.random->exhausted, 0);
    QVERIFY(w.script.isEmpty());
}

void AnnouncerTest::testStartAndEndAreHeard_data()
{
    QTest::addColumn<bool>("leaveToMenu");
    QTest::addColumn<QString>("end");
    QTest::newRow("ends in the drill: the title is shown") << false << QStringLiteral("テスト おわり。８級");
    QTest::newRow("ends at the menu: no title is shown") << true << QStringLiteral("テスト おわり");
}

void AnnouncerTest::testStartAndEndAreHeard()
{
    QFETCH(bool, leaveToMenu);
    QFETCH(QString, end);
    ScriptedWindow w(TestClock::Stepped);
    for (int i = 0; i < 21; ++i) {
        willAdd(w, 7, 5);
        w.press(i == 0 ? Control::OperationButton : Control::NextProblemButton, 0);
        w.press(Control::AnswerKey, 12);
    }
    Listener listener;
    willAdd(w, 2, 3);
    w.press(Control::NextProblemButton, 0);
    QCOMPARE(listener.heard, QStringList{QStringLiteral("2 たす 3 は。テストが できます")});

    w.press(Control::TestButton);
    QCOMPARE(listener.heard.last(), QStringLiteral("テスト。30びょう"));
    w.press(Control::AnswerKey, 5); // counted from zero: one right answer in the test
    QCOMPARE(listener.heard.last(), QStringLiteral("せいかい。こたえは 5。せいかい 1、まちがい 0、とくてん 100"));
    if (leaveToMenu)
        w.press(Control::BackButton);
    const qsizetype before = listener.heard.size();
    for (int tick = 0; tick < TimedTest::Seconds; ++tick) {
        w.clock += 1000;
        w.window->countdownTick();
    }
    QCOMPARE(listener.heard.size(), before); // the seconds count down silently
    w.clock += 1000;
    w.window->countdownTick();
    QVERIFY(!w.window->countdownTimer().isActive());
    QCOMPARE(listener.heard.size(), before + 1);
    QCOMPARE(listener.heard.last(), end);
    QCOMPARE(listener.valueTexts, spokenThroughUia(listener.heard));
}

void AnnouncerTest::testRestartIsHeard_data()
{
    QTest::addColumn<int>("secondsGone");
    QTest::newRow("after 10 seconds") << 10;
    QTest::newRow("with one second left") << 29;
}

// 21 right answers inside a running test show the test button again; pressing it starts the test
// afresh, and the learner hears the start as at the first press, although the countdown was on
// the screen all along.
void AnnouncerTest::testRestartIsHeard()
{
    QFETCH(int, secondsGone);
    ScriptedWindow w;
    for (int i = 0; i < 21; ++i) {
        willAdd(w, 7, 5);
        w.press(i == 0 ? Control::OperationButton : Control::NextProblemButton, 0);
        w.press(Control::AnswerKey, 12);
    }
    willAdd(w, 7, 5);
    w.press(Control::NextProblemButton, 0);
    Listener listener;
    w.press(Control::TestButton);
    QCOMPARE(listener.heard, QStringList{QStringLiteral("テスト。30びょう")});
    w.countdownTicks(secondsGone);
    QCOMPARE(w.form().caption(Control::Countdown), QString::number(30 - secondsGone));

    for (int i = 0; i < 21; ++i) {
        w.press(Control::AnswerKey, 12);
        willAdd(w, 7, 5);
        w.press(Control::NextProblemButton, 0);
    }
    QCOMPARE(listener.heard.last(), QStringLiteral("7 たす 5 は。テストが できます"));
    const qsizetype before = listener.heard.size();
    w.press(Control::TestButton);
    QCOMPARE(w.form().caption(Control::Countdown), QStringLiteral("30"));
    QCOMPARE(listener.heard.size(), before + 1);
    QCOMPARE(listener.heard.last(), QStringLiteral("テスト。30びょう"));
    QCOMPARE(listener.valueTexts, spokenThroughUia(listener.heard));
    QVERIFY(w.script.isEmpty());
}

void AnnouncerTest::selectorIsHeard()
{
    ScriptedWindow w;
    Listener listener;
    for (int i = 0; i < 10; ++i)
        w.press(Control::FixedOperandButton);
    QCOMPARE(listener.heard.first(), QStringLiteral("れんしゅうするかず 1"));
    QCOMPARE(listener.heard.last(), QStringLiteral("れんしゅうするかず R"));
    QCOMPARE(listener.heard.size(), 10);
}

// A notification is seen by assistive technology only: no widget, no place on screen, no focus;
// one at a time in the tree, as the window's last child.
void AnnouncerTest::notificationIsInert()
{
    ScriptedWindow w;
    w.window->show();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    const int widgetsBefore = int(w.window->findChildren<QWidget *>().size());
    QAccessibleInterface *windowNode = accessibleOf(w.window.get());
    const int childrenBefore = windowNode->childCount();
    QVERIFY(!w.window->announcer().current());
    Listener listener;

    w.press(Control::FixedOperandButton);
    w.press(Control::FixedOperandButton);
    QObject *notification = w.window->announcer().current();
    QVERIFY(notification);
    QVERIFY(!notification->isWidgetType());
    QAccessibleInterface *node = accessibleOf(notification);
    QCOMPARE(node->role(), QAccessible::Notification);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("れんしゅうするかず 2"));
    QVERIFY(!node->state().invisible);
    QVERIFY(!node->state().focusable);
    QVERIFY(node->rect().isEmpty());
    QCOMPARE(node->parent(), windowNode);
    QCOMPARE(windowNode->childCount(), childrenBefore + 1);
    QCOMPARE(windowNode->child(childrenBefore), node);
    QCOMPARE(windowNode->indexOfChild(node), childrenBefore);

    QCOMPARE(int(w.window->findChildren<QWidget *>().size()), widgetsBefore);

    // The next message takes the place of this one and leaves the focus where it is.
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    w.window->announcer().announce(QStringLiteral("つぎ"));
    QCOMPARE(windowNode->childCount(), childrenBefore + 1);
    QCOMPARE(windowNode->child(childrenBefore)->text(QAccessible::Name), QStringLiteral("つぎ"));
    QCOMPARE(QApplication::focusWidget(), focused);
}

// Reading the whole window after five problems gives the board as it is, in the order a listener
// needs it: the banner, the problem with its digits, こたえ with the revealed answer and the mark
// the learner sees, then the score column top to bottom, each count with what it counts. Hidden
// controls are not read.
void AnnouncerTest::wholeWindowReadsTheBoardAfterFiveProblems()
{
    ScriptedWindow w;
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    for (int tick = 0; tick < 20 && w.form().isShown(Control::IntroStage); ++tick)
        w.window->intro().tick();
    const int problems[5][3] = {{7, 5, 12}, {3, 4, 6}, {9, 9, 18}, {6, 0, 6}, {1, 8, 9}};
    for (int i = 0; i < 5; ++i) {
        willAdd(w, problems[i][0], problems[i][1]);
        w.press(i == 0 ? Control::OperationButton : Control::NextProblemButton, 0);
        w.press(Control::AnswerKey, problems[i][2]);
    }
    QStringList names;
    collectShownNames(accessibleOf(w.window.get()), names);
    QCOMPARE(names.join(QLatin1Char(' ')),
             QStringLiteral("つぎのけいさんをしましょう 1 たす 8 は こたえ 9 せいかい せいかい "
                            "せいかい 4 まちがい まちがい 1 とくてん とくてん 80"));
}

// Right, then wrong on one problem: both marks are shown, and the cross covers the ring. The ring
// leaves what a screen reader reads, and it is told so when the cross appears.
void AnnouncerTest::ringUnderTheCrossIsNotRead()
{
    ScriptedWindow w;
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    for (int tick = 0; tick < 20 && w.form().isShown(Control::IntroStage); ++tick)
        w.window->intro().tick();
    willAdd(w, 7, 5);
    w.press(Control::OperationButton, 0);
    w.press(Control::AnswerKey, 12);
    QWidget *ring = w.form().widget(Control::FirstOnesAndSigns, Symbol::CorrectMark);
    QWidget *cross = w.form().widget(Control::FirstOnesAndSigns, Symbol::WrongMark);
    QVERIFY(!accessibleOf(ring)->state().invisible);

    w.window->introTimer().stop(); // only the press may show or hide anything now
    Listener listener;
    w.press(Control::AnswerKey, 11);
    QVERIFY(w.form().isShown(Control::FirstOnesAndSigns, Symbol::CorrectMark)); // the window is unchanged
    QVERIFY(accessibleOf(ring)->state().invisible);
    QVERIFY(!accessibleOf(cross)->state().invisible);
    QCOMPARE(listener.hidden, QList<QObject *>{ring});
    QStringList names;
    collectShownNames(accessibleOf(w.window.get()), names);
    QCOMPARE(names.count(QStringLiteral("せいかい")), 1); // the caption over the count only
    QCOMPARE(names.count(QStringLiteral("まちがい")), 2); // the cross and the caption
}

// A screen reader keeps the "not visible" it read while a control was hidden, and Qt tells it
// only "showing" when the control appears; so the control comes back as a new accessible object.
void AnnouncerTest::controlComesBackAsAFreshObject()
{
    ScriptedWindow w;
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    Listener listener;
    willAdd(w, 7, 5);
    w.press(Control::OperationButton, 0);
    QWidget *seven = w.form().widget(Control::FirstOnesAndSigns, 7);
    const QAccessible::Id first = QAccessible::uniqueId(accessibleOf(seven));
    willAdd(w, 3, 4);
    w.press(Control::NextProblemButton, 0);
    QCOMPARE(QAccessible::uniqueId(accessibleOf(seven)), first); // hidden: the same object
    QVERIFY(accessibleOf(seven)->state().invisible);
    willAdd(w, 7, 1);
    w.press(Control::NextProblemButton, 0);
    QAccessibleInterface *again = accessibleOf(seven);
    QVERIFY(QAccessible::uniqueId(again) != first);
    QVERIFY(!again->state().invisible);
    QCOMPARE(again->text(QAccessible::Name), QStringLiteral("7"));
    QCOMPARE(again->role(), QAccessible::Graphic);
    QVERIFY(!QAccessible::accessibleInterface(first));
    // The count labels keep what they say across such renewals.
    w.press(Control::AnswerKey, 8);
    w.press(Control::BackButton);
    willAdd(w, 2, 2);
    w.press(Control::OperationButton, 0);
    w.press(Control::AnswerKey, 4);
    QCOMPARE(accessibleOf(w.form().widget(Control::CorrectCount))->text(QAccessible::Name), QStringLiteral("せいかい 1"));
    QCOMPARE(accessibleOf(w.form().widget(Control::CorrectCount))->text(QAccessible::Description),
             QStringLiteral("せいかいのかず"));
}

// A control that is already on the screen when a press shows it again stays the object the screen
// reader holds: the focused つぎのもんだい and the score labels would otherwise be new objects at
// every press, and the screen reader could lose its place.
void AnnouncerTest::shownControlKeepsItsObject()
{
    ScriptedWindow w;
    willAdd(w, 7, 5);
    willAdd(w, 2, 2);
    willAdd(w, 3, 3);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    Listener listener;
    w.press(Control::OperationButton, 0);
    w.press(Control::AnswerKey, 12);
    QWidget *next = w.form().widget(Control::NextProblemButton, 0);
    next->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), next);

    const QList<QWidget *> kept = {next, w.form().widget(Control::CorrectCount), w.form().widget(Control::WrongCount),
                                   w.form().widget(Control::Score)};
    QList<QAccessible::Id> ids;
    for (QWidget *control : kept)
        ids << QAccessible::uniqueId(accessibleOf(control));
    for (const char *problem : {"2 たす 2 は", "3 たす 3 は"}) {
        QTest::keyClick(next, Qt::Key_Space); // the focused つぎのもんだい, as the keyboard presses it
        QCOMPARE(listener.heard.last(), QString::fromUtf8(problem));
        QCOMPARE(QApplication::focusWidget(), next);
        for (qsizetype i = 0; i < kept.size(); ++i) {
            QVERIFY2(QAccessible::uniqueId(accessibleOf(kept[i])) == ids[i], qPrintable(kept[i]->objectName()));
            QVERIFY(QAccessible::accessibleInterface(ids[i]));
        }
    }
    QCOMPARE(accessibleOf(w.form().widget(Control::CorrectCount))->text(QAccessible::Name), QStringLiteral("せいかい 1"));
}

// Tab and Space alone: choose addition, reach the answer keys, answer, pose the next problem and
// go back to the menu; every focus move is told to assistive technology.
void AnnouncerTest::keyboardAloneDrillsAndHearsTheFocus()
{
    ScriptedWindow w;
    willAdd(w, 7, 5);
    willAdd(w, 2, 2);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    Listener listener;
    const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };

    // After each step the last focus event names the control that has the focus, and each Tab
    // sends one.
    const auto focusIsTold = [&] {
        return !listener.focusMoves.isEmpty() && listener.focusMoves.last() == QApplication::focusWidget();
    };
    const auto tab = [&](int times) {
        const qsizetype before = listener.focusMoves.size();
        for (int i = 0; i < times; ++i)
            key(Qt::Key_Tab);
        return listener.focusMoves.size() - before == times;
    };

    QCOMPARE(QApplication::focusWidget(), w.form().widget(Control::OperationButton, 0));
    key(Qt::Key_Space);
    // たし算 is hidden; the focus goes on to the next shown control in tab order.
    QCOMPARE(QApplication::focusWidget(), w.form().widget(Control::BackButton));
    QVERIFY(focusIsTold());
    QCOMPARE(listener.heard, QStringList{QStringLiteral("7 たす 5 は")});

    QVERIFY(tab(14)); // R, then the keys 0 to 12
    QCOMPARE(QApplication::focusWidget(), w.form().widget(Control::AnswerKey, 12));
    QVERIFY(focusIsTold());
    key(Qt::Key_Space);
    QCOMPARE(listener.heard.last(), QStringLiteral("せいかい。こたえは 12。せいかい 1、まちがい 0、とくてん 100"));
    QCOMPARE(QApplication::focusWidget(), w.form().widget(Control::AnswerKey, 12));

    QVERIFY(tab(9)); // 13 to 20, then つぎのもんだい
    QCOMPARE(QApplication::focusWidget(), w.form().widget(Control::NextProblemButton, 0));
    key(Qt::Key_Space);
    QCOMPARE(listener.heard.last(), QStringLiteral("2 たす 2 は"));
    QCOMPARE(QApplication::focusWidget(), w.form().widget(Control::NextProblemButton, 0));

    QVERIFY(tab(1));
    QCOMPARE(QApplication::focusWidget(), w.form().widget(Control::BackButton));
    key(Qt::Key_Space);
    QVERIFY(w.form().isShown(Control::OperationButton, 0));
    QCOMPARE(QApplication::focusWidget(), w.form().widget(Control::FixedOperandButton));
    QVERIFY(focusIsTold());
    QCOMPARE(listener.heard.size(), 3); // the menu itself is heard through the focus
}

QTEST_MAIN(AnnouncerTest)
#include "tst_announcer.moc"
