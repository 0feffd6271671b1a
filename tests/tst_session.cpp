// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drill's session as every front end meets it: presses that must not count, the changes its
// board reports, and the same run on a session alone and on the real window side by side, where
// the widgets must show what the session's board holds.

#include "testsupport.h"

#include "layout.h"
#include "session.h"

#include <QtTest>

namespace {

// An alarm that never rings: these sessions are driven by hand.
class SilentAlarm final : public Alarm
{
public:
    void wakeIn(Milliseconds) override {}
    void cancel() override {}
};

// A session with no front end, as the browser runs it.
struct MemorySession {
    explicit MemorySession(RandomSource &random)
        : session(introAlarm, countdownAlarm, random)
        , board(session.board())
    {
        session.load(0);
    }
    SilentAlarm introAlarm;
    SilentAlarm countdownAlarm;
    Session session;
    Board &board;
};

// Everything a learner can see or hear of the session's board: the shown members and captions.
QStringList seen(const Board &board)
{
    QStringList seen;
    for (int c = 0; c < ControlCount; ++c) {
        for (int i = 0; i < Layout::memberCount(Control(c)); ++i) {
            if (board.isShown(Control(c), i))
                seen << QString::fromStdString(memberName(Control(c), i));
        }
        if (Layout::row(Control(c))->style->kind != ControlKind::PictureBox)
            seen << QStringLiteral("%1: %2").arg(roleName(Control(c)), QString::fromStdString(board.caption(Control(c))));
    }
    return seen;
}

// The same, as the window's widgets show it.
QStringList seen(Form &form)
{
    QStringList seen;
    for (int c = 0; c < ControlCount; ++c) {
        for (int i = 0; i < Layout::memberCount(Control(c)); ++i) {
            if (form.isShown(Control(c), i))
                seen << QString::fromStdString(memberName(Control(c), i));
        }
        if (Layout::row(Control(c))->style->kind != ControlKind::PictureBox)
            seen << QStringLiteral("%1: %2").arg(roleName(Control(c)), form.caption(Control(c)));
    }
    return seen;
}

struct Press {
    Control control;
    int index;
};

} // namespace

Q_DECLARE_METATYPE(Press)

class SessionTest : public QObject
{
    Q_OBJECT
private slots:
    void pressesThatDoNothing_data();
    void pressesThatDoNothing();
    void boardHearsOnlyRealChanges();
    void memoryBoardPlaysLikeTheWindow();
};

// Only a shown button can be pressed: a press for a hidden member, a member the layout does not
// have, or a label changes nothing and says nothing, whatever delivers it.
void SessionTest::pressesThatDoNothing_data()
{
    QTest::addColumn<bool>("inDrill");
    QTest::addColumn<Press>("press");
    QTest::newRow("answer key in the menu") << false << Press{Control::AnswerKey, 7};
    QTest::newRow("next problem in the menu") << false << Press{Control::NextProblemButton, 0};
    QTest::newRow("hidden test button") << true << Press{Control::TestButton, 0};
    QTest::newRow("tens key in addition") << true << Press{Control::TensKey, 1};
    QTest::newRow("answer key 21") << true << Press{Control::AnswerKey, 21};
    QTest::newRow("answer key -1") << true << Press{Control::AnswerKey, -1};
    QTest::newRow("fifth operation") << false << Press{Control::OperationButton, 4};
    QTest::newRow("next problem of another operation") << true << Press{Control::NextProblemButton, 2};
    QTest::newRow("a label") << true << Press{Control::CorrectCount, 0};
    QTest::newRow("a picture") << true << Press{Control::FirstOnesAndSigns, Symbol::Plus};
}

void SessionTest::pressesThatDoNothing()
{
    QFETCH(bool, inDrill);
    QFETCH(Press, press);
    SeededRandom random(7);
    MemorySession s(random);
    if (inDrill)
        s.session.press(Control::OperationButton, int(Operation::Addition), 0);
    const DrillState stateBefore = s.session.state();
    const QStringList seenBefore = seen(s.board);

    QCOMPARE(s.session.press(press.control, press.index, 0), std::string());
    QVERIFY(s.session.state() == stateBefore);
    QCOMPARE(seen(s.board), seenBefore);
}

// The browser redraws what the board reports: every real change once, and nothing for a write
// that leaves the board as it was.
void SessionTest::boardHearsOnlyRealChanges()
{
    SeededRandom random(11);
    MemorySession s(random);
    s.session.press(Control::OperationButton, int(Operation::Addition), 0);
    const QStringList before = seen(s.board);
    QStringList reported;
    s.board.changed = [&](const BoardChange &change) {
        reported << QString::fromStdString(memberName(change.control, change.index));
        // Each change carries the state it leaves, so nothing needs to be asked back.
        QCOMPARE(change.shown, s.board.isShown(change.control, change.index));
        if (change.index == 0 && Layout::row(change.control)->style->kind != ControlKind::PictureBox)
            QCOMPARE(std::string(change.caption), s.board.caption(change.control));
    };

    // The selector steps from R to 1: one caption changes.
    s.session.press(Control::FixedOperandButton, 0, 0);
    QCOMPARE(reported, QStringList{QStringLiteral("FixedOperandButton(0)")});

    // The next problem rewrites the whole board, most of it unchanged.
    reported.clear();
    s.session.press(Control::NextProblemButton, int(Operation::Addition), 0);
    const QStringList after = seen(s.board);
    QStringList changed;
    for (const QString &item : before + after) {
        if (before.contains(item) != after.contains(item) && !item.contains(QLatin1Char(':')))
            changed << item;
    }
    changed.removeDuplicates();
    for (const QString &item : changed)
        QVERIFY2(reported.contains(item), qPrintable(item + " changed unreported"));
    QVERIFY2(reported.size() <= changed.size() + 1, qPrintable(reported.join(QLatin1Char(' '))));
}

// The same presses with the same draws on a session alone and on the real window: after every
// press the widgets show what the board holds, and a screen reader would hear the same words.
void SessionTest::memoryBoardPlaysLikeTheWindow()
{
    constexpr std::uint64_t Seed = 2026;
    SeededRandom memoryDraws(Seed);
    MemorySession memory(memoryDraws);
    MainWindow window(std::make_unique<SeededRandom>(Seed));
    window.session().setNarrating(true);
    SeededRandom pick(99);

    QCOMPARE(seen(window.form()), seen(memory.board));
    for (int step = 0; step < 600; ++step) {
        // A shown button, chosen at random, pressed on both.
        QList<Press> shown;
        for (const ControlRow &row : Layout::rows()) {
            if (row.style->kind == ControlKind::Button && memory.board.isShown(row.control, row.index))
                shown << Press{row.control, row.index};
        }
        QVERIFY(!shown.isEmpty());
        const Press press = shown[pick.draw(int(shown.size()))];
        const std::string heardInMemory = memory.session.press(press.control, press.index, 0);
        auto *button = qobject_cast<QAbstractButton *>(window.form().widget(press.control, press.index));
        QVERIFY(button && !button->isHidden());
        const std::string heardOnWindow = window.session().press(press.control, press.index, window.now());
        const QString where = QStringLiteral("step %1, %2").arg(step).arg(QString::fromStdString(memberName(press.control, press.index)));
        QVERIFY2(memory.session.state() == window.state(), qPrintable(where));
        QCOMPARE(seen(window.form()), seen(memory.board));
        QVERIFY2(heardInMemory == heardOnWindow, qPrintable(where + ": " + QString::fromStdString(heardInMemory)));
        QCOMPARE(memory.session.countdownTimer().isRunning(), window.countdownTimer().isActive());
        if (memory.session.countdownTimer().isRunning() && step % 3 == 0) {
            // While a test runs, now and then one of its seconds goes by on both.
            memory.session.timedTest().tick();
            window.timedTest().tick();
            QCOMPARE(seen(window.form()), seen(memory.board));
        }
    }
}

QTEST_MAIN(SessionTest)
#include "tst_session.moc"
