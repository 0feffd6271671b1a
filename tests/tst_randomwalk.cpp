// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A long random walk over the real window: presses of whatever buttons are shown and ticks of both
// timers, in random order, with every invariant of the drill checked after every single event.
//
//   SHISOKU_WALK_SEED=n      replays walk n (the seed is printed with any failure)
//   SHISOKU_WALK_EVENTS=n    length of the walk, e.g. 10000000 for a soak

#include "testsupport.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>
#include <array>
#include <deque>
#include <optional>

namespace {

// Used when SHISOKU_WALK_SEED is unset or does not parse as an unsigned number.
constexpr quint64 DefaultSeed = 20240611;
// At 150000 the default walk passes LimitJumpAt, and it is long enough that walk() also demands a
// started test and an ended countdown.
constexpr qint64 DefaultEvents = 150000;
// Habits are redrawn at event 0, 2000, 4000 and so on, so every segment, the first included, has
// its own habits.
constexpr int SegmentLength = 2000; // events between changes of the walk's habits
// m_recent keeps at most this many descriptions; the failing event is among them, since it is
// recorded before it is applied.
constexpr int RecentEvents = 24;    // events printed with a failure
// Where the counters are driven to their limits: a fixed index, so that a shorter replay of a walk
// takes the same steps as the walk itself.
constexpr qint64 LimitJumpAt = 100000;

// Returns `fallback` both when the variable is unset and when its text is not an unsigned number,
// because toULongLong then clears `ok`.
quint64 fromEnvironment(const char *name, quint64 fallback)
{
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

// One widget of the form: the control it belongs to and its index among that control's members.
struct Member {
    Control control;
    int index;
};

enum class EventKind { Press, IntroTick, CountdownTick, LimitJump };

// `member` is read only for presses; ticks and the limit jump carry the default member unused.
struct Event {
    EventKind kind;
    Member member{Control::AnswerKey, 0};
};

// Gives the one-line text used in m_recent, in the replay report and as the prefix of every breach
// message.
QString describe(const Event &event)
{
    switch (event.kind) {
    case EventKind::Press:
        return QStringLiteral("press %1(%2)")
            .arg(QLatin1String(roleName(event.member.control)))
            .arg(event.member.index);
    case EventKind::IntroTick:
        return QStringLiteral("intro timer tick");
    case EventKind::CountdownTick:
        return QStringLiteral("countdown timer tick");
    case EventKind::LimitJump:
        return QStringLiteral("counters set near 32767");
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

// Compared with correctCount when TestButton is pressed and when the visibility of TestButton is
// checked after a new problem.
constexpr int UnlockAt = 21; // correct answers counted before the test button appears
// Indexed by the operation's number, which is also the index of its next-problem button, so
// SignOf[k] is the only sign checkBoard lets the board show.
constexpr int SignOf[OperationCount] = {Symbol::Plus, Symbol::Minus, Symbol::Times, Symbol::Divide};

// How the walk behaves for one segment. Uniform presses alone almost never string 21 counted
// right answers together, so some segments play a diligent learner to reach the timed test.
struct Habits {
    // At 0, as in the random-child segments, nextEvent never asks rightAnswer() for a press.
    double rightAnswer = 0; // chance that a press in a problem is the right answer
    // Each shown button of a group carries its group's weight; answer keys, digit pads and
    // operation buttons carry 1.
    double nextWeight = 1;  // weights of button groups relative to one answer key
    double backWeight = 1;
    double selectorWeight = 1;
    double testWeight = 1;
    // Chance per event that a running intro timer ticks; the countdown chance below works the same
    // way.
    double introTicks = 0.08;
    double countdownTicks = 0.08;
};

// Random draws are taken in a fixed order, one three-way draw and then two uniforms, so the same
// seed yields the same habits on replay.
Habits drawHabits(SeededRandom &walk)
{
    Habits h;
    switch (walk.draw(3)) {
    case 0: // a child trying buttons at random
        break;
    case 1: // a learner who mostly knows the answers
        h.rightAnswer = 0.6;
        h.nextWeight = 5;
        h.backWeight = 0.02;
        h.selectorWeight = 0.2;
        h.testWeight = 20;
        break;
    default: // in between
        h.rightAnswer = 0.3;
        h.nextWeight = 3;
        h.backWeight = 0.2;
        h.testWeight = 5;
        break;
    }
    // The two tick rates are drawn independently of the kind of player, so each kind meets both
    // fast and slow timers.
    h.introTicks = walk.uniform() < 0.5 ? 0.08 : 0.01;
    h.countdownTicks = walk.uniform() < 0.5 ? 0.08 : 0.02;
    return h;
}

// The rank titles, written out here rather than taken from the program, so the walk judges them.
QString expectedTitle(int correct)
{
    // Thresholds are in falling order, so the first one not above `correct` wins: 16 correct skips
    // 20, 19, 18 and 17 and stops at 15. Any count from 20 up gives the top title.
    static const std::array<std::pair<int, const char *>, 13> titles{{
        {20, "名人"}, {19, "３段"}, {18, "２段"}, {17, "初段"}, {15, "１級"}, {14, "２級"}, {13, "３級"},
        {11, "４級"}, {9, "５級"}, {7, "６級"}, {4, "７級"}, {1, "８級"}, {0, "９級"},
    }};
    for (const auto &[atLeast, title] : titles) {
        if (correct >= atLeast)
            return QString::fromUtf8(title);
    }
    return {};
}

// Accepts "0" or digits with no leading zero and no sign, so "007", "-1" and "" fail.
bool isDecimal(const QString &text)
{
    // Static, so the pattern is compiled once and not on every check.
    static const QRegularExpression decimal(QStringLiteral("^(0|[1-9][0-9]*)$"));
    return decimal.match(text).hasMatch();
}

// Owns one MainWindow and its own random stream; run() draws events, applies them, and after each
// one checks the invariants and what that event must have done. The first breach stops the walk.
class Walk
{
public:
    Walk(quint64 seed, qint64 events)
        : m_seed(seed)
        , m_events(events)
        , m_walk(seed)
    {
        // The window's generator is seeded from the walk's seed combined with a fixed constant, so
        // one seed reproduces both the walk's choices and the problems posed, while the two
        // streams start from different seeds.
        m_window = std::make_unique<MainWindow>(std::make_unique<SeededRandom>(seed ^ 0xD1B54A32D192ED03ULL));
        m_window->show();
        // Collects every member that is a button, hidden or shown; nextEvent later keeps only the
        // shown ones. walk() expects this to find 52.
        for (int c = 0; c < ControlCount; ++c) {
            for (int i = 0; i < form().memberCount(Control(c)); ++i) {
                if (qobject_cast<QAbstractButton *>(form().widget(Control(c), i)))
                    m_buttons.push_back({Control(c), i});
            }
        }
        // The counts 0 to 20 reach every threshold, and removeDuplicates leaves the 13 distinct
        // titles that checkCaptions accepts in Score.
        for (int c = 0; c <= 20; ++c) // every title, from ９級 up to 名人
            m_titles << expectedTitle(c);
        m_titles.removeDuplicates();
    }

    int buttonCount() const { return int(m_buttons.size()); }
    DrillState finalState() const { return state(); }

    // Runs the walk; returns an empty string or the first breach, with what it takes to replay it.
    QString run()
    {
        // A breach found before any event is reported with index -1, so the replay hint reads
        // SHISOKU_WALK_EVENTS=0.
        check(nullptr); // the state straight after loading
        if (!m_failure.isEmpty())
            return report(-1);
        Habits habits;
        for (qint64 n = 0; n < m_events; ++n) {
            if (n % SegmentLength == 0)
                habits = drawHabits(m_walk);
            // Replaces event number LimitJumpAt instead of being added to the walk, so the walk
            // still holds `m_events` events.
            const Event event = n == LimitJumpAt ? Event{EventKind::LimitJump} : nextEvent(habits);
            // Recorded before apply, so a failure report lists the event that caused it as its
            // last line.
            m_recent.push_back(describe(event));
            if (m_recent.size() > RecentEvents)
                m_recent.pop_front();
            apply(event);
            // Reported with index n; the replay hint then asks for n + 1 events, which ends on the
            // failing one.
            if (!m_failure.isEmpty())
                return report(n);
            // Lets the window paint now and then, as it would between a child's presses.
            if (n % 512 == 511)
                QCoreApplication::sendPostedEvents();
        }
        return {};
    }

    // Public tallies, read by walk() for its summary and by replaysTheSameWalk to compare two
    // walks.
    qint64 countdownsEnded = 0;
    qint64 testsStarted = 0;
    qint64 presses = 0;

private:
    Form &form() { return m_window->form(); }
    const DrillState &state() const { return m_window->state(); }
    bool shown(Control control, int index = 0) { return form().isShown(control, index); }

    // Keeps only the first breach, so later messages from the same check cannot hide the one that
    // caused them.
    void fail(const QString &message)
    {
        if (m_failure.isEmpty())
            m_failure = message;
    }
    void expect(bool condition, const QString &message)
    {
        if (!condition)
            fail(message);
    }

    // %2 appears twice, so the seed is printed both in the description and in the replay command.
    QString report(qint64 index) const
    {
        return QStringLiteral("%1\n  seed %2, event index %3 (replay: SHISOKU_WALK_SEED=%2 "
                              "SHISOKU_WALK_EVENTS=%4)\n  last events, oldest first:\n    %5")
            .arg(m_failure)
            .arg(m_seed)
            .arg(index)
            .arg(index + 1)
            .arg(m_recent.empty() ? QStringLiteral("(none)")
                                  : QStringList(m_recent.begin(), m_recent.end())
                                        .join(QStringLiteral("\n    ")));
    }

    // The shown next-problem button's index names the operation of the problem on the board; with
    // none shown, the menu is up and there is no problem.
    std::optional<Operation> problemOperation()
    {
        for (int k = 0; k < OperationCount; ++k) {
            if (shown(Control::NextProblemButton, k))
                return Operation(k);
        }
        return std::nullopt;
    }

    // The press a learner who knows the answer would give next.
    std::optional<Member> rightAnswer()
    {
        const auto operation = problemOperation();
        // No right answer exists in the menu, which is recognised by the first operation button
        // being shown.
        if (!operation || shown(Control::OperationButton, 0))
            return std::nullopt;
        const DrillState &s = state();
        // Answer keys are indexed by their value, so the right press is the key with the answer's
        // index.
        if (*operation != Operation::Multiplication)
            return Member{Control::AnswerKey, s.answer};
        // Multiplication with a two-digit answer takes the tens key until chosenTens matches, then
        // the ones key. For 7 × 8 = 56 that is TensKey(5) and then OnesKey(6); answers below 10
        // need only the ones key.
        if (s.answerTens != 0 && s.chosenTens != s.answerTens)
            return Member{Control::TensKey, s.answerTens};
        return Member{Control::OnesKey, s.answerOnes};
    }

    double weightOf(const Member &m, const Habits &h) const
    {
        switch (m.control) {
        case Control::NextProblemButton:
            return h.nextWeight;
        case Control::BackButton:
            return h.backWeight;
        case Control::FixedOperandButton:
            return h.selectorWeight;
        case Control::TestButton:
            return h.testWeight;
        default:
            return 1;
        }
    }

    Event nextEvent(const Habits &habits)
    {
        // Each timer only ticks while it runs, as the real timers would.
        if (m_window->introTimer().isActive() && m_walk.uniform() < habits.introTicks)
            return {EventKind::IntroTick};
        if (m_window->countdownTimer().isActive() && m_walk.uniform() < habits.countdownTicks)
            return {EventKind::CountdownTick};
        // When no right answer exists, as in the menu, the draw is still used and the walk falls
        // through to the weighted pick.
        if (m_walk.uniform() < habits.rightAnswer) {
            if (const auto right = rightAnswer())
                return {EventKind::Press, *right};
        }
        // Builds running totals over the shown buttons. With weights 1, 5 and 1 the totals are 1,
        // 6 and 7, and a pick of 5.5 chooses the second button.
        double total = 0;
        m_candidates.clear();
        for (const Member &m : m_buttons) {
            if (shown(m.control, m.index)) {
                total += weightOf(m, habits);
                m_candidates.push_back({m, total});
            }
        }
        // With no button shown at all, an intro tick is delivered, whether or not the intro timer
        // runs.
        if (m_candidates.empty())
            return {EventKind::IntroTick};
        const double pick = m_walk.uniform() * total;
        for (const auto &[m, cumulative] : m_candidates) {
            if (pick < cumulative)
                return {EventKind::Press, m};
        }
        // Reached only if rounding leaves `pick` at or above the last total; it then takes the
        // last candidate.
        return {EventKind::Press, m_candidates.back().first};
    }

    void apply(const Event &event)
    {
        // Snapshots taken before the event, for checkEffect to compare against.
        const DrillState before = state();
        const bool countdownBefore = m_window->countdownTimer().isActive();
        const QString label4Before = form().caption(Control::Score);
        switch (event.kind) {
        case EventKind::Press: {
            QWidget *widget = form().widget(event.member.control, event.member.index);
            auto *button = qobject_cast<QAbstractButton *>(widget);
            // nextEvent picks only shown buttons, so a hidden or non-button choice here means the
            // walk's own view of the board was wrong.
            if (!button || button->isHidden()) {
                fail(QStringLiteral("the walk chose a button that is not shown"));
                return;
            }
            ++presses;
            button->click(); // through the real clicked signal and the form's dispatch
            break;
        }
        case EventKind::IntroTick:
            m_window->intro().tick();
            break;
        case EventKind::CountdownTick:
            m_window->timedTest().tick();
            break;
        case EventKind::LimitJump: {
            // Drives the 16-bit counters to their limits, as a very long session would.
            DrillState &s = m_window->state();
            // 32000 + 740 = 32740 counted answers against 32760 problems, which keeps counted
            // answers at or below problems. Seven more problems then reach the cap of 32767.
            s.problemCount = 32760;
            s.correctCount = 32000;
            s.wrongCount = 740;
            break;
        }
        }
        check(&event);
        // The jump changes the state directly, so only the general invariants apply to it, not an
        // expected effect.
        if (event.kind != EventKind::LimitJump)
            checkEffect(event, before, countdownBefore, label4Before);
    }

    // What the one event must have done, given the state before it.
    void checkEffect(const Event &event, const DrillState &before, bool countdownBefore,
                     const QString &label4Before)
    {
        const DrillState &s = state();
        const QString what = describe(event);
        // The count a new problem must leave: one more, but held at 32767, so a problem posed at
        // 32767 leaves it at 32767.
        const int posed = std::min(int(before.problemCount) + 1, 32767);
        if (event.kind == EventKind::IntroTick) {
            // Frames stop at 12. Ball 11 would stand for frame 12, which shows no ball, so a tick
            // never leaves it shown.
            expect(s.introFrame == std::min(before.introFrame + 1, 12), what + ": introFrame did not advance by one up to 12");
            expect(!shown(Control::IntroBall, 11), what + ": IntroBall(11) shown after a tick");
            // Every field other than introFrame is compared at once by copying the state and
            // restoring that one field.
            DrillState rest = s;
            rest.introFrame = before.introFrame;
            expect(rest == before, what + ": changed a field other than introFrame");
            return;
        }
        if (event.kind == EventKind::CountdownTick) {
            expect(countdownBefore, what + ": delivered while the countdown timer was stopped");
            expect(s.secondsLeft == before.secondsLeft - 1, what + ": secondsLeft did not drop by one");
            // Falling to -1 ends the test. The title is judged from correctCount before this tick,
            // because the tick zeroes the counts.
            if (s.secondsLeft < 0) {
                ++countdownsEnded;
                expect(!m_window->countdownTimer().isActive(), what + ": the countdown timer still runs after -1");
                expect(s.correctCount == 0 && s.wrongCount == 0, what + ": counts not zeroed at the end");
                const QString title = expectedTitle(before.correctCount);
                expect(form().caption(Control::Score) == title,
                       what + QStringLiteral(": Score reads \"%1\", expected the title \"%2\" for %3")
                                  .arg(form().caption(Control::Score), title)
                                  .arg(before.correctCount));
            } else {
                expect(m_window->countdownTimer().isActive(), what + ": the countdown timer stopped early");
                expect(s.correctCount == before.correctCount && s.wrongCount == before.wrongCount,
                       what + ": counts changed during the countdown");
            }
            return;
        }

        const Member m = event.member;
        switch (m.control) {
        case Control::AnswerKey:
        case Control::OnesKey: {
            bool right = false;
            if (m.control == Control::AnswerKey) {
                expect(s.givenAnswer == m.index, what + ": givenAnswer not set");
                right = m.index == before.answer;
            } else {
                expect(s.chosenOnes == m.index, what + ": chosenOnes not set");
                const bool onesRight = m.index == before.answerOnes;
                // A two-digit answer is right only if the tens chosen before this press and the
                // pressed ones both match; for one-digit answers chosenTens is ignored.
                right = before.answerTens != 0 ? before.chosenTens == before.answerTens && onesRight
                                               : onesRight;
            }
            // Only the first judgement of a problem is counted: with 8 problems and 5/2 counted,
            // this press counts; a later press on the same problem only shows a new mark.
            const bool counted = before.correctCount + before.wrongCount < before.problemCount;
            expect(s.correctCount == before.correctCount + (counted && right ? 1 : 0)
                       && s.wrongCount == before.wrongCount + (counted && !right ? 1 : 0),
                   what + QStringLiteral(": counts %1/%2 became %3/%4 (judged %5, %6)")
                              .arg(before.correctCount).arg(before.wrongCount)
                              .arg(s.correctCount).arg(s.wrongCount)
                              .arg(right ? "right" : "wrong", counted ? "counted" : "not counted"));
            expect(shown(Control::FirstOnesAndSigns, right ? Symbol::CorrectMark : Symbol::WrongMark),
                   what + ": the mark of the judgement is not shown");
            expect(form().caption(Control::CorrectCount) == QString::number(s.correctCount)
                       && form().caption(Control::WrongCount) == QString::number(s.wrongCount),
                   what + ": CorrectCount/WrongCount do not show the counts");
            const int total = s.correctCount + s.wrongCount;
            // An integer percentage, so 2 right of 3 reads 66. With no counted answers, Score must
            // still read what it read before the press.
            const QString score = total ? QString::number(s.correctCount * 100 / total) : label4Before;
            expect(form().caption(Control::Score) == score,
                   what + QStringLiteral(": Score reads \"%1\", expected \"%2\"")
                              .arg(form().caption(Control::Score), score));
            break;
        }
        case Control::TensKey: {
            DrillState expected = before;
            // A tens key only records the chosen digit; judging waits for the ones key.
            expected.chosenTens = std::int16_t(m.index);
            expect(s == expected, what + ": changed more than chosenTens");
            break;
        }
        // Starting an operation from the menu zeroes both counts and poses a first problem.
        case Control::OperationButton:
            expect(s.correctCount == 0 && s.wrongCount == 0, what + ": counts not zeroed");
            expect(s.problemCount == posed, what + ": problemCount did not grow by one");
            expect(problemOperation() == Operation(m.index), what + ": wrong operation posed");
            expect(shown(Control::BackButton), what + ": BackButton not shown");
            break;
        case Control::NextProblemButton:
            // A next problem keeps the counts, so the unlock of TestButton depends on the counts
            // carried over from earlier problems.
            expect(s.correctCount == before.correctCount && s.wrongCount == before.wrongCount,
                   what + ": counts changed");
            expect(s.problemCount == posed, what + ": problemCount did not grow by one");
            expect(problemOperation() == Operation(m.index), what + ": wrong operation posed");
            expect(shown(Control::TestButton) == (s.correctCount >= UnlockAt),
                   what + ": TestButton does not follow the unlock rule");
            break;
        case Control::BackButton: {
            // Going back to the menu resets only introFrame and leaves a running test, and its
            // timer, as they were.
            DrillState expected = before;
            expected.introFrame = 0;
            expect(s == expected, what + ": changed a field other than introFrame");
            expect(!shown(Control::TestButton) && !shown(Control::BackButton),
                   what + ": TestButton or BackButton still shown");
            expect(m_window->countdownTimer().isActive() == countdownBefore,
                   what + ": changed the state of the test");
            break;
        }
        case Control::FixedOperandButton:
            // Steps 0 to 9 and wraps, so 9 goes to 0.
            expect(s.fixedOperand == (before.fixedOperand + 1) % 10, what + ": fixedOperand not stepped");
            break;
        case Control::TestButton:
            // At 21 or more correct the test starts with 30 seconds, zeroed counts and
            // fixedOperand 0; below that the press must change nothing.
            if (before.correctCount >= UnlockAt) {
                ++testsStarted;
                expect(m_window->countdownTimer().isActive() && s.secondsLeft == 30
                           && s.correctCount == 0 && s.wrongCount == 0 && s.fixedOperand == 0,
                       what + ": the test did not start afresh");
                expect(!shown(Control::TestButton) && form().caption(Control::Countdown) == QLatin1String("30"),
                       what + ": TestButton still shown or Countdown not at 30");
            } else {
                expect(s == before && m_window->countdownTimer().isActive() == countdownBefore,
                       what + ": did something below 21 correct answers");
            }
            break;
        default:
            fail(what + ": not a button");
        }
    }

    // Invariants that hold between any two events. `event` is null for the state after loading.
    void check(const Event *event)
    {
        const DrillState &s = state();
        const QString after = event ? QStringLiteral("after ") + describe(*event)
                                    : QStringLiteral("after loading");
        const auto within = [&](const char *name, int value, int low, int high) {
            if (value < low || value > high)
                fail(QStringLiteral("%1: %2 = %3 is outside %4..%5").arg(after, QLatin1String(name)).arg(value).arg(low).arg(high));
        };
        within("fixedOperand", s.fixedOperand, 0, 9);
        within("introFrame", s.introFrame, 0, 12);
        within("answer", s.answer, 0, 81);
        within("answerTens", s.answerTens, 0, 8);
        within("answerOnes", s.answerOnes, 0, 9);
        within("chosenTens", s.chosenTens, 0, 9);
        within("chosenOnes", s.chosenOnes, 0, 9);
        // 0 to 20 matches the 21 answer keys; secondsLeft uses -1 for an ended test.
        within("givenAnswer", s.givenAnswer, 0, 20);
        within("secondsLeft", s.secondsLeft, -1, 30);
        within("problemCount", s.problemCount, 0, 32767);
        within("correctCount", s.correctCount, 0, 32767);
        within("wrongCount", s.wrongCount, 0, 32767);
        // Counted answers can never exceed the problems posed; the counts are summed as int.
        expect(int(s.correctCount) + int(s.wrongCount) <= int(s.problemCount),
               after + QStringLiteral(": correctCount %1 + wrongCount %2 exceeds problemCount %3")
                           .arg(s.correctCount).arg(s.wrongCount).arg(s.problemCount));

        checkBoard(after);
        checkCaptions(after);
        checkTimers(after);
        checkAnimation(after);
    }

    // Returns how many members in first..last are shown and, through `which`, the index of the
    // last shown one.
    int shownCount(Control control, int first, int last, int *which = nullptr)
    {
        int count = 0;
        for (int i = first; i <= last; ++i) {
            if (shown(control, i)) {
                ++count;
                if (which)
                    *which = i;
            }
        }
        return count;
    }

    void checkBoard(const QString &after)
    {
        const int menuShown = shownCount(Control::OperationButton, 0, 3);
        const int nextShown = shownCount(Control::NextProblemButton, 0, 3);
        expect(nextShown <= 1, after + ": more than one next-problem button shown");

        // Every control that belongs to a problem, with the operation's own ones left out below.
        const int answerKeys = shownCount(Control::AnswerKey, 0, 20);
        const int tensPad = shownCount(Control::TensKey, 0, 9);
        const int onesPad = shownCount(Control::OnesKey, 0, 9);
        const int padCaptions = shownCount(Control::TensHeading, 0, 0) + shownCount(Control::OnesHeading, 0, 0);
        const int areaCaptions = shownCount(Control::Heading, 0, 3);
        const int scoreLabels = shownCount(Control::CorrectCount, 0, 0) + shownCount(Control::WrongCount, 0, 0)
            + shownCount(Control::Score, 0, 0);
        const int symbols = shownCount(Control::FirstOnesAndSigns, Symbol::Plus, Symbol::Minus);
        int digits = 0;
        // Indices 0 to 9 of these five controls are digits, so any shown digit counts as a problem
        // control in the menu check.
        for (Control c : {Control::FirstOnesAndSigns, Control::SecondOperand, Control::RevealedTens, Control::RevealedOnes,
                          Control::FirstTens})
            digits += shownCount(c, 0, 9);

        // With all four menu buttons shown, no problem control nor the back or test buttons may be
        // shown.
        if (menuShown == 4) {
            const int problemControls = nextShown + answerKeys + tensPad + onesPad + padCaptions
                + areaCaptions + scoreLabels + symbols + digits;
            expect(problemControls == 0,
                   after + QStringLiteral(": menu shown together with %1 problem controls").arg(problemControls));
            expect(!shown(Control::BackButton) && !shown(Control::TestButton),
                   after + ": BackButton or TestButton shown in the menu");
            return;
        }
        // Otherwise the board must hold exactly one problem: no menu button and one next-problem
        // button. A partial menu fails here.
        if (menuShown != 0 || nextShown != 1) {
            fail(after + QStringLiteral(": board in neither state (%1 menu buttons, %2 next-problem buttons)")
                             .arg(menuShown).arg(nextShown));
            return;
        }

        // nextShown is 1 here, so problemOperation finds the operation.
        const Operation op = *problemOperation();
        const int k = int(op);
        const QString in = after + QStringLiteral(" in a problem of operation %1").arg(k);
        expect(shown(Control::BackButton), in + ": BackButton hidden");
        expect(areaCaptions == 4 && scoreLabels == 3, in + ": score area not fully shown");
        for (int sign : {Symbol::Plus, Symbol::Times, Symbol::Divide, Symbol::Minus})
            expect(shown(Control::FirstOnesAndSigns, sign) == (sign == SignOf[k]), in + ": wrong operation sign shown");
        expect(shown(Control::FirstOnesAndSigns, Symbol::Equals), in + ": equals sign hidden");
        if (op == Operation::Multiplication)
            expect(answerKeys == 0 && tensPad == 10 && onesPad == 10 && padCaptions == 2,
                   in + ": not exactly the two digit pads");
        else
            expect(answerKeys == 21 && tensPad == 0 && onesPad == 0 && padCaptions == 0,
                   in + ": not exactly the 21 answer keys");

        // The operands on the board and the answer the drill expects.
        int ones = -1, second = -1, tens = 0;
        const int onesCount = shownCount(Control::FirstOnesAndSigns, 0, 9, &ones);
        const int secondCount = shownCount(Control::SecondOperand, 0, 9, &second);
        const int tensCount = shownCount(Control::FirstTens, 0, 9, &tens);
        if (onesCount != 1 || secondCount != 1 || tensCount > 1 || (tensCount == 1 && tens == 0)) {
            fail(in + QStringLiteral(": operands shown as %1 ones, %2 second and %3 tens digits (tens %4)")
                          .arg(onesCount).arg(secondCount).arg(tensCount).arg(tens));
            return;
        }
        const int first = 10 * tens + ones;
        const DrillState &s = state();
        const QString problem = in + QStringLiteral(": board shows %1 and %2, answer %3")
                                         .arg(first).arg(second).arg(s.answer);
        switch (op) {
        case Operation::Addition:
            expect(first <= 9 && s.answer == first + second, problem);
            break;
        case Operation::Subtraction:
            // A subtraction's first operand runs from 9 to 19.
            expect(first >= 9 && first <= 19 && s.answer == first - second, problem);
            break;
        case Operation::Multiplication:
            // The answer's digits must match the product: 6 × 9 = 54 needs answerTens 5 and
            // answerOnes 4.
            expect(first <= 9 && s.answer == first * second && s.answerTens == s.answer / 10
                       && s.answerOnes == s.answer % 10,
                   problem + QStringLiteral(" (digits %1, %2)").arg(s.answerTens).arg(s.answerOnes));
            break;
        case Operation::Division:
            // Division is posed as an exact product, so second × answer gives first and the
            // quotient stays at 9 or below.
            expect(second >= 1 && first == second * s.answer && s.answer <= 9, problem);
            break;
        }

        // The right answer is revealed exactly once the problem has been judged.
        const bool judged = shown(Control::FirstOnesAndSigns, Symbol::CorrectMark)
            || shown(Control::FirstOnesAndSigns, Symbol::WrongMark);
        int answerTens = -1, answerOnes = -1;
        const int tensShown = shownCount(Control::RevealedTens, 0, 9, &answerTens);
        const int onesShown = shownCount(Control::RevealedOnes, 0, 9, &answerOnes);
        if (!judged) {
            expect(tensShown == 0 && onesShown == 0, in + ": right answer shown before any press");
        } else {
            // For answer 7 no tens digit may be revealed, only ones 7; for 54, tens 5 and ones 4.
            const bool tensRight = s.answer / 10 == 0 ? tensShown == 0
                                                      : tensShown == 1 && answerTens == s.answer / 10;
            expect(tensRight && onesShown == 1 && answerOnes == s.answer % 10,
                   in + QStringLiteral(": revealed answer disagrees with %1").arg(s.answer));
        }
    }

    void checkCaptions(const QString &after)
    {
        const DrillState &s = state();
        const QString selector = form().caption(Control::FixedOperandButton);
        // The selector reads R at 0, and the digit itself from 1 to 9.
        expect(selector == (s.fixedOperand == 0 ? QStringLiteral("R") : QString::number(s.fixedOperand)),
               after + QStringLiteral(": FixedOperandButton reads \"%1\" for fixedOperand %2").arg(selector).arg(s.fixedOperand));
        for (Control label : {Control::CorrectCount, Control::WrongCount}) {
            const QString text = form().caption(label);
            expect(text.isEmpty() || isDecimal(text),
                   after + QStringLiteral(": %1 reads \"%2\"").arg(QLatin1String(roleName(label)), text));
        }
        const QString score = form().caption(Control::Score);
        // Score holds nothing, a percentage from 0 to 100, or one of the rank titles.
        expect(score.isEmpty() || (isDecimal(score) && score.toInt() <= 100) || m_titles.contains(score),
               after + QStringLiteral(": Score reads \"%1\"").arg(score));
    }

    void checkTimers(const QString &after)
    {
        const DrillState &s = state();
        const bool running = m_window->countdownTimer().isActive();
        // Countdown is shown exactly while the countdown timer runs.
        expect(shown(Control::Countdown) == running, after + ": Countdown shown while the countdown timer is not running, or the reverse");
        // The intro timer runs exactly while the stage can still be seen.
        expect(m_window->introTimer().isActive() == shown(Control::IntroStage),
               after + ": the intro timer running without the stage, or stopped with it");
        // m_testEverStarted latches on the first running check; from then on a stopped test must
        // read -1, and before it 0.
        if (running) {
            m_testEverStarted = true;
            expect(s.secondsLeft >= 0 && form().caption(Control::Countdown) == QString::number(s.secondsLeft),
                   after + QStringLiteral(": Countdown reads \"%1\" with %2 seconds left")
                               .arg(form().caption(Control::Countdown)).arg(s.secondsLeft));
        } else {
            expect(s.secondsLeft == (m_testEverStarted ? -1 : 0),
                   after + QStringLiteral(": secondsLeft %1 with no test running").arg(s.secondsLeft));
        }
    }

    void checkAnimation(const QString &after)
    {
        const DrillState &s = state();
        int frame = -1;
        const int frames = shownCount(Control::IntroBall, 0, 11, &frame);
        // Frames 1 to 11 each show the single ball of index introFrame - 1; frames 0 and 12 show
        // none.
        const bool playing = s.introFrame >= 1 && s.introFrame <= 11;
        expect(playing ? frames == 1 && frame == s.introFrame - 1 : frames == 0,
               after + QStringLiteral(": %1 frames shown (last %2) at introFrame %3").arg(frames).arg(frame).arg(s.introFrame));
        // m_stageGone latches at frame 12; from then on the stage must stay hidden, and before it,
        // shown.
        if (s.introFrame == 12)
            m_stageGone = true;
        expect(shown(Control::IntroStage) == !m_stageGone, after + ": stage shown after the animation ended, or gone before");
    }

    quint64 m_seed;
    qint64 m_events;
    // The walk's own stream, separate from the window's, so the walk's choices and the problems
    // posed come from different generators.
    SeededRandom m_walk;
    std::unique_ptr<MainWindow> m_window;
    std::vector<Member> m_buttons;
    // Reused between events; each entry holds a button and the running total of weights up to it.
    std::vector<std::pair<Member, double>> m_candidates;
    QStringList m_titles;
    std::deque<QString> m_recent;
    QString m_failure;
    bool m_testEverStarted = false;
    bool m_stageGone = false;
};

} // namespace

class RandomWalkTest : public QObject
{
    Q_OBJECT

private slots:
    void walk();
    void replaysTheSameWalk();
};

// Seed and length come from the environment, so a reported failure can be replayed with its
// printed values.
void RandomWalkTest::walk()
{
    const quint64 seed = fromEnvironment("SHISOKU_WALK_SEED", DefaultSeed);
    const qint64 events = qint64(fromEnvironment("SHISOKU_WALK_EVENTS", DefaultEvents));
    Walk walk(seed, events);
    // The number of button members the form is expected to have, shown or hidden.
    QCOMPARE(walk.buttonCount(), 52);

    QElapsedTimer clock;
    clock.start();
    const QString failure = walk.run();
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (!failure.isEmpty())
        QFAIL(qPrintable(failure));
    qInfo("seed %llu: %lld events (%lld presses, %lld tests started, %lld countdowns ended) in %.2f s, %.0f events/s",
          seed, events, walk.presses, walk.testsStarted, walk.countdownsEnded, seconds, events / seconds);
    // A walk that never reached the timed test would leave most of the invariants unexercised.
    if (events >= 100000) {
        QVERIFY2(walk.testsStarted > 0, "the walk never started a timed test");
        QVERIFY2(walk.countdownsEnded > 0, "the walk never saw a countdown end");
    }
}

// The same seed walks the same way, so a reported seed and event index can be replayed.
void RandomWalkTest::replaysTheSameWalk()
{
    const quint64 seed = fromEnvironment("SHISOKU_WALK_SEED", DefaultSeed);
    // Each walk builds its own window. At 20000 events neither reaches LimitJumpAt, so both walks
    // are drawn events only.
    Walk first(seed, 20000), second(seed, 20000);
    QVERIFY(first.run().isEmpty());
    QVERIFY(second.run().isEmpty());
    QVERIFY(first.presses > 0);
    QCOMPARE(first.presses, second.presses);
    QCOMPARE(first.testsStarted, second.testsStarted);
    // Equal final states, with equal tallies, show that the same seed drove both windows through
    // the same events.
    QVERIFY(first.finalState() == second.finalState());
}

QTEST_MAIN(RandomWalkTest)
#include "tst_randomwalk.moc"
