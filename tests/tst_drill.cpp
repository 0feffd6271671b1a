// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The practice drill as the learner meets it: posing problems of the four operations, judging
// answers, counting them, the score labels, moving between the menu and a drill, the test
// unlock, the operand selector, the 16-bit limits and the clock-seeded random source.

#include "testsupport.h"

#include <QRegularExpression>
#include <QtTest>
#include <algorithm>
#include <optional>
#include <set>

namespace {

// One scripted draw: `value` out of `count` values starting at `first`.
struct Draw {
    // Drives a ScriptedWindow through learners' scripts and checks the drill state, the shown
    // controls and the score labels, and also tests ClockSeededRandom on its own. The helpers turn
    // a problem such as 56/7 into the draws the generator consumes (queueDraws), play a
    // space-separated script one press at a time (play and PLAY), and build the expected set of
    // shown names (problemBoard). Scripted draws must be queued before the press that poses a
    // problem, and that press must consume all of them. Each slot that needs a window builds its
    // own, so no state carries over between cases. The last slots use the real clock-seeded
    // source.
    int value;
    // The defaults describe a digit from 0 to 9: {4} means 4 out of the ten values from 0, and
    // Draw{13, 11, 9} means 13 out of the eleven values 9 to 19.
    int count = 10;
    int first = 0;
};

} // namespace

// Lets QList<Draw> serve as a data column in posesProblem_data.
Q_DECLARE_METATYPE(Draw)

namespace {

// Indexed by int(operation), so entry k must be the sign for the k-th Operation value. Each entry
// is a member index into FirstOnesAndSigns, which also holds the digits, the equals sign and the
// marks.
constexpr int SignOf[OperationCount] = {Symbol::Plus, Symbol::Minus, Symbol::Times, Symbol::Divide};

QString member(const char *array, int index)
{
    // For example, member("TensKey", 3) gives "TensKey(3)", the form in which shownControls names
    // controls.
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

QStringList sorted(QStringList names)
{
    // Takes the list by value, so the caller's list keeps its order.
    names.sort();
    return names;
}

QStringList shownSorted(Form &form)
{
    // Sorted so that comparisons ignore the order in which controls are listed.
    return sorted(shownControls(form));
}

// Everything shown while a problem of `operation` is on the board, before the intro has ended
// and without the test button, plus `extra` (operand digits, marks, revealed answer).
QStringList problemBoard(Operation operation, const QStringList &extra)
{
    const int k = int(operation);
    // The part of every problem board that does not depend on the operands: the operation's own
    // next-problem button, the menu and selector buttons, the four headings, the three score
    // labels, the banner, the stage, the operation's sign and the equals sign.
    QStringList board = {member("NextProblemButton", k), "BackButton(0)", "FixedOperandButton(0)", "Heading(0)",
                         "Heading(1)", "Heading(2)", "Heading(3)", "CorrectCount(0)", "WrongCount(0)",
                         "Score(0)", "Banner(0)", "IntroStage(0)", member("FirstOnesAndSigns", SignOf[k]),
                         member("FirstOnesAndSigns", Symbol::Equals)};
    // Multiplication shows both ten-key pads and their two headings; every other operation shows
    // the 21 answer keys from 0 to 20.
    if (operation == Operation::Multiplication) {
        for (int i = 0; i <= 9; ++i)
            board << member("TensKey", i) << member("OnesKey", i);
        board << "TensHeading(0)" << "OnesHeading(0)";
    } else {
        for (int i = 0; i <= 20; ++i)
            board << member("AnswerKey", i);
    }
    // extra is appended unsorted and the whole list is then sorted, so callers may list digits and
    // marks in any order.
    return sorted(board + extra);
}

// A problem as written in a script; for division, first and second are the dividend and divisor as
// written, and queueDraws derives the quotient.
struct Problem {
    Operation operation;
    int first;  // dividend for division
    int second; // divisor for division
};

// "7+5", "13-6", "9x9", "56/7".
std::optional<Problem> parseProblem(const QString &text)
{
    // Matches the whole string only: digits, one of + - x /, then digits, with no spaces; x stands
    // for times.
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)([-+x/])(\\d+)$"));
    const QRegularExpressionMatch match = pattern.match(text);
    // Anything else, such as "7 + 5" or "7*5", yields nullopt, which play reports as a failure.
    if (!match.hasMatch())
        return std::nullopt;
    const QChar sign = match.captured(2).at(0);
    // The pattern admits only four signs, so whatever is not +, - or x is /.
    const Operation operation = sign == u'+' ? Operation::Addition
        : sign == u'-'                       ? Operation::Subtraction
        : sign == u'x'                       ? Operation::Multiplication
                                             : Operation::Division;
    // Operands are taken as written, without range checks; queueDraws then queues them as draw
    // values.
    return Problem{operation, match.captured(1).toInt(), match.captured(3).toInt()};
}

// Queues the draws that make the generator pose `p`, in the order the generator draws them, and
// leaves out the operand the selector fixes. False if `p` contradicts the fixed operand.
bool queueDraws(ScriptedWindow &w, const Problem &p)
{
    // 0 means the selector reads R, as selectorCycles shows.
    const int fixed = w.state().fixedOperand;
    // With an operand fixed, nothing is queued for it, and the result says only whether the
    // problem agrees: fixed 3 accepts "3+4" and queues just the 4, but rejects "7+5".
    const auto drawUnlessFixed = [&](int value, int count, int first) {
        if (fixed != 0)
            return fixed == value;
        w.willDraw(value, count, first);
        return true;
    };
    switch (p.operation) {
    // Addition draws the second operand first, so "7+5" queues 5 and then 7; the first operand is
    // the one the selector fixes.
    case Operation::Addition:
        w.willDraw(p.second, 10);
        return drawUnlessFixed(p.first, 10, 0);
    // The first operand comes from eleven values starting at 9, so 13 is the fifth of them; the
    // second operand, drawn after it, is the one the selector fixes.
    case Operation::Subtraction:
        w.willDraw(p.first, 11, 9);
        return drawUnlessFixed(p.second, 10, 0);
    case Operation::Multiplication: {
        // Evaluated before the second draw is queued, so the first operand's draw, when there is
        // one, stays ahead of it in the queue.
        const bool ok = drawUnlessFixed(p.first, 10, 0);
        w.willDraw(p.second, 10);
        return ok;
    }
    case Operation::Division:
        // The dividend itself is never drawn: "56/7" queues the quotient 8 from 0 to 9 and then 7
        // from the nine values 1 to 9. The quotient comes from integer division, so a script
        // should write the dividend as an exact multiple.
        w.willDraw(p.first / p.second, 10);
        return drawUnlessFixed(p.second, 9, 1);
    }
    // Reached only by a value outside the four operations, which then counts as a contradiction.
    return false;
}

// Plays a learner's script on the window, one real click per step:
//   choose P   press OperationButton of P's operation, with the draws that pose P ("7+5", "56/7")
//   next P     press NextProblemButton of P's operation, likewise
//   key n      press AnswerKey(n)
//   tens n     press TensKey(n)
//   ones n     press OnesKey(n)
//   menu       press BackButton
//   selector   press FixedOperandButton
// After every step the counted answers must not outnumber the problems posed.
void play(ScriptedWindow &w, const QString &script)
{
    // Tokens are split on single spaces and empty ones are skipped, so scripts built by
    // concatenation may carry extra spaces.
    const QStringList tokens = script.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QString &word = tokens[i];
        if (word == u"menu") {
            w.press(Control::BackButton);
        } else if (word == u"selector") {
            w.press(Control::FixedOperandButton);
        } else {
            // Every word except menu and selector takes the next token as its argument; this check
            // fails before tokens[++i] could read past the end.
            QVERIFY2(i + 1 < tokens.size(), qPrintable(word + QStringLiteral(" needs an argument")));
            const QString argument = tokens[++i];
            if (word == u"choose" || word == u"next") {
                const std::optional<Problem> problem = parseProblem(argument);
                QVERIFY2(problem, qPrintable(argument));
                // The draws are queued before the press, because the problem is posed within the
                // click.
                QVERIFY2(queueDraws(w, *problem), qPrintable(argument + QStringLiteral(" vs selector")));
                // The button's index is the operation's int value, the index both the operation
                // and the next-problem arrays use.
                w.press(word == u"choose" ? Control::OperationButton : Control::NextProblemButton, int(problem->operation));
            } else {
                // Heading serves only as a marker for an unknown word; it is never pressed,
                // because the check below fails first.
                const Control pad = word == u"key" ? Control::AnswerKey
                    : word == u"tens"              ? Control::TensKey
                    : word == u"ones"              ? Control::OnesKey
                                                   : Control::Heading;
                QVERIFY2(pad != Control::Heading, qPrintable(word));
                w.press(pad, argument.toInt());
            }
        }
        // A failure recorded during the step ends the script here, before the state checks run
        // against a window in an unknown state.
        if (QTest::currentTestFailed())
            return;
        const DrillState &s = w.state();
        QVERIFY(s.correctCount >= 0 && s.wrongCount >= 0);
        // The rule behind every counting case: a problem is counted at most once, so correct plus
        // wrong never exceeds problemCount. The first 100 characters of the script identify the
        // failing case.
        QVERIFY2(s.correctCount + s.wrongCount <= s.problemCount, qPrintable(script.left(100)));
    }
    // The generators drew exactly the values queued for them.
    QCOMPARE(w.random->exhausted, 0);
    QVERIFY(w.script.isEmpty());
}

// A QVERIFY inside play returns only from play, so this macro also returns from the calling slot
// once a failure is recorded; do-while(false) lets it stand as one statement after an if.
#define PLAY(w, script)                                                                            \
    do {                                                                                           \
        play(w, script);                                                                           \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

// In the order CorrectCount, WrongCount, Score, matching the labels columns of the data tables.
QStringList scoreLabels(ScriptedWindow &w)
{
    return {w.form().caption(Control::CorrectCount), w.form().caption(Control::WrongCount),
            w.form().caption(Control::Score)};
}

// The single shown member of a digit array, -1 if none, -2 if several.
int shownDigit(Form &form, Control digits)
{
    // For example, only 7 shown gives 7; 3 and 7 shown give -2 at 7, and -2 then stays for any
    // later digit because it is no longer -1.
    int found = -1;
    for (int d = 0; d <= 9; ++d) {
        if (form.isShown(digits, d))
            found = found == -1 ? d : -2;
    }
    return found;
}

} // namespace

class DrillTest : public QObject
{
    Q_OBJECT

private slots:
    // Posing problems.
    void posesProblem_data();
    void posesProblem();
    void drawsRoundDown_data();
    void drawsRoundDown();

    // Judging, marks, revealed answer and the two-digit pads.
    void judging_data();
    void judging();
    void tensPadAloneChangesNothing();

    // Counting rule and score labels.
    void counting_data();
    void counting();

    // Navigation and the test unlock.
    void testButtonUnlock();
    void testButtonHiddenAgainAtTwentyOrFewer();

    // Operand selector.
    void selectorCycles();
    void selectorAppliesFromNextProblem_data();
    void selectorAppliesFromNextProblem();

    // 16-bit limits.
    void percentageAtLargeCounts_data();
    void percentageAtLargeCounts();
    void posingAtProblemCountLimit_data();
    void posingAtProblemCountLimit();

    // The clock-seeded source the program uses.
    void clockSeededIsUniform();
    void clockSeededImmediateDrawsDiffer();
    void clockSeededProblemsCoverTheirRanges_data();
    void clockSeededProblemsCoverTheirRanges();
};

// ---------------------------------------------------------------------------------------------
// Posing problems

void DrillTest::posesProblem_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("fixedOperand"); // set with that many presses of the selector
    QTest::addColumn<QList<Draw>>("draws"); // in the order the generator must draw them
    QTest::addColumn<QStringList>("digits");
    QTest::addColumn<int>("answer");
    // Set only for multiplication, where 32 gives 3 and 2; the other operations expect both to
    // stay 0.
    QTest::addColumn<int>("answerTens");
    QTest::addColumn<int>("answerOnes");

    const int add = int(Operation::Addition), sub = int(Operation::Subtraction),
              mul = int(Operation::Multiplication), div = int(Operation::Division);
    const auto first = [](int a) { return Draw{a, 11, 9}; }; // subtraction's 9..19
    const auto divisor = [](int b) { return Draw{b, 9, 1}; }; // division's 1..9

    // Addition draws b, then a.
    QTest::newRow("3 + 4: b drawn first") << add << 0 << QList<Draw>{{4}, {3}}
        << QStringList{"FirstOnesAndSigns(3)", "SecondOperand(4)"} << 7 << 0 << 0;
    QTest::newRow("0 + 0") << add << 0 << QList<Draw>{{0}, {0}}
        << QStringList{"FirstOnesAndSigns(0)", "SecondOperand(0)"} << 0 << 0 << 0;
    QTest::newRow("9 + 9") << add << 0 << QList<Draw>{{9}, {9}}
        << QStringList{"FirstOnesAndSigns(9)", "SecondOperand(9)"} << 18 << 0 << 0;
    // Five presses of the selector fix the first operand at 5, so only the second is drawn and the
    // list holds one entry.
    QTest::newRow("fixed 5 + 8: one draw") << add << 5 << QList<Draw>{{8}}
        << QStringList{"FirstOnesAndSigns(5)", "SecondOperand(8)"} << 13 << 0 << 0;
    // Subtraction draws a (9..19), then b.
    QTest::newRow("13 - 6") << sub << 0 << QList<Draw>{first(13), {6}}
        << QStringList{"FirstTens(1)", "FirstOnesAndSigns(3)", "SecondOperand(6)"} << 7 << 0 << 0;
    // 9 is subtraction's lowest first operand, and below 10 no FirstTens member is shown.
    QTest::newRow("9 - 4: no tens digit") << sub << 0 << QList<Draw>{first(9), {4}}
        << QStringList{"FirstOnesAndSigns(9)", "SecondOperand(4)"} << 5 << 0 << 0;
    QTest::newRow("19 - 0") << sub << 0 << QList<Draw>{first(19), {0}}
        << QStringList{"FirstTens(1)", "FirstOnesAndSigns(9)", "SecondOperand(0)"} << 19 << 0 << 0;
    QTest::newRow("10 - 9") << sub << 0 << QList<Draw>{first(10), {9}}
        << QStringList{"FirstTens(1)", "FirstOnesAndSigns(0)", "SecondOperand(9)"} << 1 << 0 << 0;
    // The selector fixes subtraction's second operand, so only the first, 12, is drawn.
    QTest::newRow("12 - fixed 5: one draw") << sub << 5 << QList<Draw>{first(12)}
        << QStringList{"FirstTens(1)", "FirstOnesAndSigns(2)", "SecondOperand(5)"} << 7 << 0 << 0;
    // Multiplication draws a, then b.
    QTest::newRow("4 x 8: a drawn first") << mul << 0 << QList<Draw>{{4}, {8}}
        << QStringList{"FirstOnesAndSigns(4)", "SecondOperand(8)"} << 32 << 3 << 2;
    QTest::newRow("9 x 9") << mul << 0 << QList<Draw>{{9}, {9}}
        << QStringList{"FirstOnesAndSigns(9)", "SecondOperand(9)"} << 81 << 8 << 1;
    // 6 has no tens digit, so answerTens stays 0 and answerOnes is 6.
    QTest::newRow("3 x 2") << mul << 0 << QList<Draw>{{3}, {2}}
        << QStringList{"FirstOnesAndSigns(3)", "SecondOperand(2)"} << 6 << 0 << 6;
    QTest::newRow("0 x 7") << mul << 0 << QList<Draw>{{0}, {7}}
        << QStringList{"FirstOnesAndSigns(0)", "SecondOperand(7)"} << 0 << 0 << 0;
    QTest::newRow("fixed 5 x 7: one draw") << mul << 5 << QList<Draw>{{7}}
        << QStringList{"FirstOnesAndSigns(5)", "SecondOperand(7)"} << 35 << 3 << 5;
    // Division draws the quotient, then the divisor (1..9), and shows their product.
    QTest::newRow("56 / 7: quotient drawn first") << div << 0 << QList<Draw>{{8}, divisor(7)}
        << QStringList{"FirstTens(5)", "FirstOnesAndSigns(6)", "SecondOperand(7)"} << 8 << 0 << 0;
    // A zero quotient makes the dividend 0, shown with no tens digit.
    QTest::newRow("0 / 3") << div << 0 << QList<Draw>{{0}, divisor(3)}
        << QStringList{"FirstOnesAndSigns(0)", "SecondOperand(3)"} << 0 << 0 << 0;
    QTest::newRow("81 / 9") << div << 0 << QList<Draw>{{9}, divisor(9)}
        << QStringList{"FirstTens(8)", "FirstOnesAndSigns(1)", "SecondOperand(9)"} << 9 << 0 << 0;
    QTest::newRow("1 / 1") << div << 0 << QList<Draw>{{1}, divisor(1)}
        << QStringList{"FirstOnesAndSigns(1)", "SecondOperand(1)"} << 1 << 0 << 0;
    // Quotient 2 times divisor 5 gives the dividend 10, shown as FirstTens(1) and
    // FirstOnesAndSigns(0).
    QTest::newRow("10 / 5") << div << 0 << QList<Draw>{{2}, divisor(5)}
        << QStringList{"FirstTens(1)", "FirstOnesAndSigns(0)", "SecondOperand(5)"} << 2 << 0 << 0;
    // With the divisor fixed at 5, only the quotient 9 is drawn, posing 45/5.
    QTest::newRow("45 / fixed 5: one draw") << div << 5 << QList<Draw>{{9}}
        << QStringList{"FirstTens(4)", "FirstOnesAndSigns(5)", "SecondOperand(5)"} << 9 << 0 << 0;
}

// From the menu and again with the next-problem button: the same board, built from exactly the
// scripted draws.
void DrillTest::posesProblem()
{
    QFETCH(int, operation);
    QFETCH(int, fixedOperand);
    QFETCH(QList<Draw>, draws);
    QFETCH(QStringList, digits);
    QFETCH(int, answer);
    QFETCH(int, answerTens);
    QFETCH(int, answerOnes);
    const auto op = Operation(operation);

    ScriptedWindow w;
    // Each press moves the selector on by one, so fixedOperand presses leave it reading that
    // number, and 0 presses leave it at R.
    for (int i = 0; i < fixedOperand; ++i)
        w.press(Control::FixedOperandButton);
    QCOMPARE(w.state().fixedOperand, fixedOperand);

    // The same draws are queued twice, once for the menu button and once for the next-problem
    // button, so both routes must pose the identical board.
    for (const Control button : {Control::OperationButton, Control::NextProblemButton}) {
        for (const Draw &d : draws)
            w.willDraw(d.value, d.count, d.first);
        w.press(button, operation);
        // No exhausted draws together with an empty script means the press drew exactly the queued
        // values, no more and no fewer.
        QCOMPARE(w.random->exhausted, 0);
        QVERIFY(w.script.isEmpty());
        QCOMPARE(shownSorted(w.form()), problemBoard(op, digits));
        QCOMPARE(w.state().answer, answer);
        QCOMPARE(w.state().answerTens, answerTens);
        QCOMPARE(w.state().answerOnes, answerOnes);
    }
    // Each time a problem is posed, problemCount rises by one, while nothing has been answered.
    QCOMPARE(w.state().problemCount, 2);
    QCOMPARE(w.state().correctCount, 0);
    QCOMPARE(w.state().wrongCount, 0);
    // QStringList(3) holds three empty strings: the score labels stay empty until an answer is
    // judged.
    QCOMPARE(scoreLabels(w), QStringList(3));
}

void DrillTest::drawsRoundDown_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QList<double>>("uniforms");
    QTest::addColumn<QStringList>("digits");
    QTest::addColumn<int>("answer");

    // Addition draws the second operand from 0.0 and the first from 0.999999: floor(0 × 10) = 0
    // and floor(9.99999) = 9, giving 9 + 0.
    QTest::newRow("addition, lowest and highest")
        << int(Operation::Addition) << QList<double>{0.0, 0.999999} << QStringList{"FirstOnesAndSigns(9)", "SecondOperand(0)"} << 9;
    // 0.999999 × 11 = 10.99998 floors to 10 and shifts by 9 to 19; the second draw gives 9, so 19
    // - 9 = 10.
    QTest::newRow("subtraction 19 - 9")
        << int(Operation::Subtraction) << QList<double>{0.999999, 0.999999}
        << QStringList{"FirstTens(1)", "FirstOnesAndSigns(9)", "SecondOperand(9)"} << 10;
    QTest::newRow("subtraction 9 - 0")
        << int(Operation::Subtraction) << QList<double>{0.0, 0.0} << QStringList{"FirstOnesAndSigns(9)", "SecondOperand(0)"} << 9;
    // 0.6999 × 10 = 6.999 floors to 6 and 0.3001 × 10 = 3.001 floors to 3, so values just either
    // side of a step land on 6 and 3.
    QTest::newRow("multiplication either side of a step")
        << int(Operation::Multiplication) << QList<double>{0.6999, 0.3001} << QStringList{"FirstOnesAndSigns(6)", "SecondOperand(3)"} << 18;
    // The quotient from 0.999999 is 9, and the divisor from 0.0 is floor(0) + 1 = 1.
    QTest::newRow("division 9 / 1")
        << int(Operation::Division) << QList<double>{0.999999, 0.0} << QStringList{"FirstOnesAndSigns(9)", "SecondOperand(1)"} << 9;
    // The divisor from 0.999999 is floor(8.999991) + 1 = 9, the top of its range.
    QTest::newRow("division 0 / 9")
        << int(Operation::Division) << QList<double>{0.0, 0.999999} << QStringList{"FirstOnesAndSigns(0)", "SecondOperand(9)"} << 0;
}

// r maps to floor(r * n) + k: the ends of [0, 1) give the ends of each range, never one beyond.
void DrillTest::drawsRoundDown()
{
    QFETCH(int, operation);
    QFETCH(QList<double>, uniforms);
    QFETCH(QStringList, digits);
    QFETCH(int, answer);

    ScriptedWindow w;
    // Fills the queue with raw uniforms instead of going through willDraw, so the mapping from [0,
    // 1) to operands is itself under test.
    w.script = uniforms;
    w.press(Control::OperationButton, operation);
    QCOMPARE(w.random->exhausted, 0);
    QVERIFY(w.script.isEmpty());
    QCOMPARE(shownSorted(w.form()), problemBoard(Operation(operation), digits));
    QCOMPARE(w.state().answer, answer);
}

// ---------------------------------------------------------------------------------------------
// Judging

void DrillTest::judging_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("shown"); // beyond the problem board
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("wrong");

    const int add = int(Operation::Addition), sub = int(Operation::Subtraction),
              mul = int(Operation::Multiplication), div = int(Operation::Division);
    // FirstOnesAndSigns members 12 and 13 are the marks shown for a right and a wrong answer.
    const QString ring = QStringLiteral("FirstOnesAndSigns(12)"), cross = QStringLiteral("FirstOnesAndSigns(13)");

    QTest::newRow("before any press: no mark, no answer") << add << "choose 7+5"
        << QStringList{"FirstOnesAndSigns(7)", "SecondOperand(5)"} << 0 << 0;
    // The revealed answer 12 shows both digits; an answer below 10, as in the next row, shows only
    // RevealedOnes.
    QTest::newRow("7 + 5 answered 12") << add << "choose 7+5 key 12"
        << QStringList{"FirstOnesAndSigns(7)", "SecondOperand(5)", ring, "RevealedTens(1)", "RevealedOnes(2)"} << 1 << 0;
    QTest::newRow("9 - 4 answered 6") << sub << "choose 9-4 key 6"
        << QStringList{"FirstOnesAndSigns(9)", "SecondOperand(4)", cross, "RevealedOnes(5)"} << 0 << 1;
    // A press after a wrong answer is still judged and marked, but the counts keep only the first
    // verdict.
    QTest::newRow("wrong then right: both marks") << sub << "choose 9-4 key 6 key 5"
        << QStringList{"FirstOnesAndSigns(9)", "SecondOperand(4)", cross, ring, "RevealedOnes(5)"} << 0 << 1;
    QTest::newRow("right then wrong: both marks") << add << "choose 7+5 key 12 key 11"
        << QStringList{"FirstOnesAndSigns(7)", "SecondOperand(5)", ring, cross, "RevealedTens(1)", "RevealedOnes(2)"} << 1 << 0;
    QTest::newRow("right twice: same reveal") << add << "choose 7+5 key 12 key 12"
        << QStringList{"FirstOnesAndSigns(7)", "SecondOperand(5)", ring, "RevealedTens(1)", "RevealedOnes(2)"} << 1 << 0;
    QTest::newRow("3 + 7 answered 10") << add << "choose 3+7 key 10"
        << QStringList{"FirstOnesAndSigns(3)", "SecondOperand(7)", ring, "RevealedTens(1)", "RevealedOnes(0)"} << 1 << 0;
    // 0 + 0 has the answer 0, revealed as RevealedOnes(0) with no tens digit.
    QTest::newRow("0 + 0 answered 20") << add << "choose 0+0 key 20"
        << QStringList{"FirstOnesAndSigns(0)", "SecondOperand(0)", cross, "RevealedOnes(0)"} << 0 << 1;
    QTest::newRow("19 - 0 answered 19") << sub << "choose 19-0 key 19"
        << QStringList{"FirstTens(1)", "FirstOnesAndSigns(9)", "SecondOperand(0)", ring, "RevealedTens(1)", "RevealedOnes(9)"} << 1 << 0;
    QTest::newRow("56 / 7 answered 8") << div << "choose 56/7 key 8"
        << QStringList{"FirstTens(5)", "FirstOnesAndSigns(6)", "SecondOperand(7)", ring, "RevealedOnes(8)"} << 1 << 0;
    // 0/3 is answered with the quotient 0, so a press of 1 is wrong.
    QTest::newRow("0 / 3 answered 1") << div << "choose 0/3 key 1"
        << QStringList{"FirstOnesAndSigns(0)", "SecondOperand(3)", cross, "RevealedOnes(0)"} << 0 << 1;
    // A new problem hides both marks and the revealed digits, while the old problem's wrong count
    // stays.
    QTest::newRow("next problem hides marks and answer") << sub << "choose 9-4 key 6 key 5 next 13-6"
        << QStringList{"FirstTens(1)", "FirstOnesAndSigns(3)", "SecondOperand(6)"} << 0 << 1;

    // Two-digit answers: the tens pad only sets the digit; the ones pad submits.
    QTest::newRow("9 x 9: tens 8, ones 1") << mul << "choose 9x9 tens 8 ones 1"
        << QStringList{"FirstOnesAndSigns(9)", "SecondOperand(9)", ring, "RevealedTens(8)", "RevealedOnes(1)"} << 1 << 0;
    // Without a tens press in this window the remembered tens is not 8, so ones 1 alone is judged
    // wrong for 81.
    QTest::newRow("9 x 9: ones 1 alone after start") << mul << "choose 9x9 ones 1"
        << QStringList{"FirstOnesAndSigns(9)", "SecondOperand(9)", cross, "RevealedTens(8)", "RevealedOnes(1)"} << 0 << 1;
    QTest::newRow("9 x 9: tens right, ones wrong") << mul << "choose 9x9 tens 8 ones 2"
        << QStringList{"FirstOnesAndSigns(9)", "SecondOperand(9)", cross, "RevealedTens(8)", "RevealedOnes(1)"} << 0 << 1;
    // The first pair, 71, is wrong and counted; the second, 81, is right and marked but not
    // counted.
    QTest::newRow("9 x 9: ones right, tens wrong, then put right") << mul << "choose 9x9 tens 7 ones 1 tens 8 ones 1"
        << QStringList{"FirstOnesAndSigns(9)", "SecondOperand(9)", cross, ring, "RevealedTens(8)", "RevealedOnes(1)"} << 0 << 1;
    QTest::newRow("3 x 2: ones 6, tens never pressed") << mul << "choose 3x2 ones 6"
        << QStringList{"FirstOnesAndSigns(3)", "SecondOperand(2)", ring, "RevealedOnes(6)"} << 1 << 0;
    // For an answer below 10 the tens pressed is ignored: tens 4 with ones 6 is judged right for
    // 6.
    QTest::newRow("3 x 2: ones 6 whatever the tens") << mul << "choose 3x2 tens 4 ones 6"
        << QStringList{"FirstOnesAndSigns(3)", "SecondOperand(2)", ring, "RevealedOnes(6)"} << 1 << 0;
    QTest::newRow("3 x 2: ones 7") << mul << "choose 3x2 ones 7"
        << QStringList{"FirstOnesAndSigns(3)", "SecondOperand(2)", cross, "RevealedOnes(6)"} << 0 << 1;
    // The same rule for 0: tens 3 with ones 0 is right.
    QTest::newRow("0 x 5: ones 0") << mul << "choose 0x5 tens 3 ones 0"
        << QStringList{"FirstOnesAndSigns(0)", "SecondOperand(5)", ring, "RevealedOnes(0)"} << 1 << 0;
    QTest::newRow("5 x 2: tens 1, ones 0") << mul << "choose 5x2 tens 1 ones 0"
        << QStringList{"FirstOnesAndSigns(5)", "SecondOperand(2)", ring, "RevealedTens(1)", "RevealedOnes(0)"} << 1 << 0;
    // The tens 2 pressed for 28 is still remembered on the next problem, so ones 7 alone makes 27,
    // right for 3 × 9.
    QTest::newRow("3 x 9 judged with the tens of 7 x 4") << mul << "choose 7x4 tens 2 ones 8 next 3x9 ones 7"
        << QStringList{"FirstOnesAndSigns(3)", "SecondOperand(9)", ring, "RevealedTens(2)", "RevealedOnes(7)"} << 2 << 0;
    // The remembered 2 with ones 6 makes 26, not 36, so 4 × 9 is judged wrong.
    QTest::newRow("4 x 9 judged with the tens of 7 x 4") << mul << "choose 7x4 tens 2 ones 8 next 4x9 ones 6"
        << QStringList{"FirstOnesAndSigns(4)", "SecondOperand(9)", cross, "RevealedTens(3)", "RevealedOnes(6)"} << 1 << 1;
    // Choosing multiplication again zeroes the counts but keeps the remembered tens, hence 1 right
    // and 0 wrong.
    QTest::newRow("tens kept through the menu") << mul << "choose 7x4 tens 2 ones 8 menu choose 3x9 ones 7"
        << QStringList{"FirstOnesAndSigns(3)", "SecondOperand(9)", ring, "RevealedTens(2)", "RevealedOnes(7)"} << 1 << 0;
    // An addition problem in between leaves the remembered tens untouched.
    QTest::newRow("tens kept through another operation") << mul
        << "choose 7x4 tens 2 ones 8 menu choose 7+5 key 12 menu choose 3x9 ones 7"
        << QStringList{"FirstOnesAndSigns(3)", "SecondOperand(9)", ring, "RevealedTens(2)", "RevealedOnes(7)"} << 1 << 0;
}

void DrillTest::judging()
{
    QFETCH(int, operation);
    QFETCH(QString, script);
    QFETCH(QStringList, shown);
    QFETCH(int, correct);
    QFETCH(int, wrong);

    ScriptedWindow w;
    PLAY(w, script);
    // The expected board is the row's operation board plus its extras, so marks and revealed
    // digits left from earlier problems would fail here.
    QCOMPARE(shownSorted(w.form()), problemBoard(Operation(operation), shown));
    QCOMPARE(w.state().correctCount, correct);
    QCOMPARE(w.state().wrongCount, wrong);
}

// A tens digit on its own is remembered and nothing else: no mark, no answer, no count, no label.
void DrillTest::tensPadAloneChangesNothing()
{
    // Tried before any answer and after a wrong ones press, so the rule holds whether or not the
    // problem already carries a mark.
    for (const QString &script : {QStringLiteral("choose 9x9"), QStringLiteral("choose 9x9 ones 2")}) {
        ScriptedWindow w;
        PLAY(w, script);
        const QStringList board = shownSorted(w.form());
        const QStringList labels = scoreLabels(w);
        // A snapshot of the whole state; after each tens press only chosenTens may differ.
        DrillState expected = w.state();
        // 8 is the right tens for 81, so even the correct digit on its own must not submit.
        for (const int digit : {8, 0, 3}) {
            w.press(Control::TensKey, digit);
            expected.chosenTens = std::int16_t(digit);
            QCOMPARE(shownSorted(w.form()), board);
            QCOMPARE(scoreLabels(w), labels);
            QCOMPARE(w.state(), expected);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Counting rule and score labels

void DrillTest::counting_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("problemCount");
    QTest::addColumn<QStringList>("labels"); // CorrectCount, WrongCount, Score

    // Eight more problems, used to raise problemCount to 9 before the return to the menu.
    const QString eight = QStringLiteral(" next 1+1").repeated(8);

    // The score is correct × 100 / (correct + wrong), so 1 of 1 gives 100.
    QTest::newRow("first press counts") << "choose 7+5 key 12" << 1 << 0 << 1 << QStringList{"1", "0", "100"};
    QTest::newRow("first press wrong") << "choose 7+5 key 3" << 0 << 1 << 1 << QStringList{"0", "1", "0"};
    QTest::newRow("later presses on one problem are judged, not counted")
        << "choose 7+5 key 12 key 3 key 4 key 12" << 1 << 0 << 1 << QStringList{"1", "0", "100"};
    QTest::newRow("wrong then right counts the wrong")
        << "choose 7+5 key 3 key 12" << 0 << 1 << 1 << QStringList{"0", "1", "0"};
    // 100 / 3 = 33.3 shows as 33, and in the next row 200 / 3 = 66.7 shows as 66, so the
    // percentage truncates.
    QTest::newRow("1 of 3") << "choose 1+1 key 2 next 1+1 key 3 key 2 next 1+1 key 0"
                            << 1 << 2 << 3 << QStringList{"1", "2", "33"};
    QTest::newRow("2 of 3") << "choose 1+1 key 2 next 1+1 key 2 next 1+1 key 0"
                            << 2 << 1 << 3 << QStringList{"2", "1", "66"};
    QTest::newRow("3 of 3") << "choose 1+1 key 2 next 1+1 key 2 next 1+1 key 2"
                            << 3 << 0 << 3 << QStringList{"3", "0", "100"};
    QTest::newRow("0 of 4") << "choose 1+1 key 0 next 1+1 key 1 next 1+1 key 3 next 1+1 key 20"
                            << 0 << 4 << 4 << QStringList{"0", "4", "0"};
    // Moving on without a press leaves that problem uncounted, yet problemCount still rises to 3.
    QTest::newRow("next without an answer counts nothing")
        << "choose 1+1 key 2 next 1+1 next 1+1" << 1 << 0 << 3 << QStringList{"1", "0", "100"};
    // Three problems are posed before any press, so the first three presses all count, 2 right and
    // 1 wrong, though they all concern the last problem; the fourth finds 3 counted of 3 and is
    // only judged.
    QTest::newRow("unanswered problems let later presses count")
        << "choose 1+1 next 1+1 next 1+1 key 2 key 2 key 0 key 2" << 2 << 1 << 3 << QStringList{"2", "1", "66"};
    // Choose and eight nexts make 9 problems; the second choose makes 10 and zeroes the counts, so
    // all three presses find room to count.
    QTest::newRow("operation chosen with problemCount 10: three presses count")
        << "choose 1+1" + eight + " menu choose 1+1 key 2 key 2 key 2" << 3 << 0 << 10 << QStringList{"3", "0", "100"};
    // Choosing resets the counts but not problemCount, which is 3, so three presses count and the
    // last two are only judged.
    QTest::newRow("catching up stops at problemCount")
        << "choose 1+1 next 1+1 menu choose 1+1 key 2 key 2 key 2 key 0 key 0" << 3 << 0 << 3
        << QStringList{"3", "0", "100"};
    // After the second choose problemCount is 4 and the counts are 0: key 0 and key 2 count, next
    // makes 5, and key 4, key 4 and key 1 count too, filling exactly 5 with 3 right and 2 wrong,
    // and 300 / 5 = 60.
    QTest::newRow("catching up across problems")
        << "choose 1+1 next 1+1 next 1+1 menu choose 1+1 key 0 key 2 next 2+2 key 4 key 4 key 1"
        << 3 << 2 << 5 << QStringList{"3", "2", "60"};
    QTest::newRow("catching up on two-digit answers")
        << "choose 1+1 key 2 next 1+1 menu choose 3x2 ones 6 ones 6 ones 6 ones 5"
        << 3 << 0 << 3 << QStringList{"3", "0", "100"};
    QTest::newRow("division counts the same way")
        << "choose 56/7 key 8 key 8 next 0/3 key 0 key 1" << 2 << 0 << 2 << QStringList{"2", "0", "100"};
    QTest::newRow("the menu keeps counts and captions")
        << "choose 1+1 key 2 next 1+1 key 0 menu" << 1 << 1 << 2 << QStringList{"1", "1", "50"};
    // Choosing zeroes the counts and empties the labels, while problemCount stays at 3.
    QTest::newRow("choosing an operation zeroes and empties")
        << "choose 1+1 key 2 next 1+1 key 0 menu choose 3x2" << 0 << 0 << 3 << QStringList{"", "", ""};
    QTest::newRow("empty until the first judged answer")
        << "choose 1+1 key 2 menu choose 1+1 next 1+1 next 1+1" << 0 << 0 << 4 << QStringList{"", "", ""};
    QTest::newRow("the first judged answer after choosing")
        << "choose 1+1 key 0 menu choose 1+1 next 1+1 key 2" << 1 << 0 << 3 << QStringList{"1", "0", "100"};
}

void DrillTest::counting()
{
    QFETCH(QString, script);
    QFETCH(int, correct);
    QFETCH(int, wrong);
    QFETCH(int, problemCount);
    QFETCH(QStringList, labels);

    ScriptedWindow w;
    PLAY(w, script);
    QCOMPARE(w.state().correctCount, correct);
    QCOMPARE(w.state().wrongCount, wrong);
    QCOMPARE(w.state().problemCount, problemCount);
    QCOMPARE(scoreLabels(w), labels);
    // The score labels are on screen exactly while a problem is.
    const bool onBoard = w.form().isShown(Control::FirstOnesAndSigns, Symbol::Equals);
    for (const Control label : {Control::CorrectCount, Control::WrongCount, Control::Score})
        QCOMPARE(w.form().isShown(label), onBoard);
}

// ---------------------------------------------------------------------------------------------
// Navigation and the test unlock

void DrillTest::testButtonUnlock()
{
    ScriptedWindow w;
    // Choose plus 19 nexts pose 20 problems, each answered right once.
    PLAY(w, "choose 1+1 key 2" + QStringLiteral(" next 1+1 key 2").repeated(19));
    QCOMPARE(w.state().correctCount, 20);
    PLAY(w, "next 1+1");
    QVERIFY2(!w.form().isShown(Control::TestButton), "20 correct");

    PLAY(w, "key 2");
    QCOMPARE(w.state().correctCount, 21);
    // The button is reconsidered only when a problem is posed, not when an answer is counted.
    QVERIFY2(!w.form().isShown(Control::TestButton), "the 21st answer alone does not unlock");
    PLAY(w, "next 1+1");
    QVERIFY2(w.form().isShown(Control::TestButton), "the next problem after 21 correct");

    // Stays while 21 or more are counted, answered or not, whatever else is counted.
    PLAY(w, "next 1+1 key 0 next 1+1");
    QVERIFY(w.form().isShown(Control::TestButton));
    QCOMPARE(w.state().correctCount, 21);
    QCOMPARE(w.state().wrongCount, 1);

    // The back button hides it and keeps the counts.
    PLAY(w, "menu");
    QVERIFY(!w.form().isShown(Control::TestButton));
    // The menu shows only the four operation buttons, the selector, the banner and the stage.
    QCOMPARE(shownSorted(w.form()), sorted({"OperationButton(0)", "OperationButton(1)", "OperationButton(2)", "OperationButton(3)",
                                            "FixedOperandButton(0)", "Banner(0)", "IntroStage(0)"}));
    QCOMPARE(w.state().correctCount, 21);
    QCOMPARE(w.state().wrongCount, 1);

    // Choosing an operation zeroes them, so the button needs 21 more and a next problem.
    PLAY(w, "choose 3x2");
    QCOMPARE(w.state().correctCount, 0);
    QCOMPARE(w.state().wrongCount, 0);
    QVERIFY(!w.form().isShown(Control::TestButton));
    // Choosing left 0 correct, so the next problem finds far fewer than 21.
    PLAY(w, "next 3x2");
    QVERIFY(!w.form().isShown(Control::TestButton));
}

// The rule hides the button again on a next problem once the counts are back at 20 or fewer;
// only the end of a timed test gets them there while the button is up.
void DrillTest::testButtonHiddenAgainAtTwentyOrFewer()
{
    ScriptedWindow w;
    // 21 right answers, each followed by a next problem, so the last next sees 21 correct and
    // shows the button.
    const QString twentyOne = QStringLiteral(" key 2 next 1+1").repeated(21);
    PLAY(w, "choose 1+1" + twentyOne);
    QVERIFY(w.form().isShown(Control::TestButton));

    w.press(Control::TestButton); // the test starts and takes the button away
    QVERIFY(!w.form().isShown(Control::TestButton));
    // Starting the test zeroes the correct count.
    QCOMPARE(w.state().correctCount, 0);
    PLAY(w, twentyOne); // 21 correct within the test: the rule runs during it too
    QVERIFY(w.form().isShown(Control::TestButton));

    // 31 ticks, 0 through 30, run the timed test to its end, after which the countdown timer must
    // be stopped.
    for (int tick = 0; tick <= 30; ++tick)
        w.window->timedTest().tick();
    QVERIFY(!w.window->countdownTimer().isActive());
    // The end of the test leaves the count at 0, yet the button stays until the rule runs again on
    // a next problem.
    QCOMPARE(w.state().correctCount, 0);
    QVERIFY2(w.form().isShown(Control::TestButton), "nothing but a next problem hides it");
    PLAY(w, "next 1+1");
    QVERIFY(!w.form().isShown(Control::TestButton));
}

// ---------------------------------------------------------------------------------------------
// Operand selector

void DrillTest::selectorCycles()
{
    ScriptedWindow w;
    // The selector is created reading R.
    QCOMPARE(w.form().caption(Control::FixedOperandButton), QStringLiteral("R"));
    const QStringList menu = shownSorted(w.form());
    const QStringList cycle = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "R"};
    // 21 presses, two full rounds of ten and one more, so the wrap from R back to 1 is crossed
    // twice.
    for (int press = 1; press <= 2 * cycle.size() + 1; ++press) {
        w.press(Control::FixedOperandButton);
        // fixedOperand follows press % 10: press 9 gives 9, press 10 gives 0, which reads R, and
        // press 11 gives 1.
        const int expected = press % 10;
        QCOMPARE(w.state().fixedOperand, expected);
        // (press - 1) % 10 indexes the caption list, so press 10 reads cycle[9], "R".
        QCOMPARE(w.form().caption(Control::FixedOperandButton), cycle[(press - 1) % cycle.size()]);
        // The selector never changes what the menu shows.
        QCOMPARE(shownSorted(w.form()), menu);
    }
}

void DrillTest::selectorAppliesFromNextProblem_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("before");   // posed while the selector reads R
    QTest::addColumn<QString>("withThree"); // posed once it reads 3
    QTest::addColumn<QStringList>("digits");  // of that problem
    QTest::addColumn<QString>("random");    // posed after it is back at R

    // Each withThree problem carries 3 in the operand its operation fixes, or queueDraws would
    // reject it and play would fail.
    QTest::newRow("addition fixes the first operand") << int(Operation::Addition) << "7+5" << "3+4"
        << QStringList{"FirstOnesAndSigns(3)", "SecondOperand(4)"} << "8+6";
    QTest::newRow("subtraction fixes the second") << int(Operation::Subtraction) << "13-6" << "12-3"
        << QStringList{"FirstTens(1)", "FirstOnesAndSigns(2)", "SecondOperand(3)"} << "17-9";
    QTest::newRow("multiplication fixes the first") << int(Operation::Multiplication) << "9x9" << "3x8"
        << QStringList{"FirstOnesAndSigns(3)", "SecondOperand(8)"} << "6x7";
    QTest::newRow("division fixes the divisor") << int(Operation::Division) << "56/7" << "27/3"
        << QStringList{"FirstTens(2)", "FirstOnesAndSigns(7)", "SecondOperand(3)"} << "72/8";
}

// The problem on screen stays as it is; the next one posed uses the new value (and draws one
// number fewer); back at R both operands are drawn again.
void DrillTest::selectorAppliesFromNextProblem()
{
    QFETCH(int, operation);
    QFETCH(QString, before);
    QFETCH(QString, withThree);
    QFETCH(QStringList, digits);
    QFETCH(QString, random);

    ScriptedWindow w;
    // With the selector at R when the problem is chosen, both operands are queued; the two presses
    // then take it to 2 while that problem stays on screen.
    PLAY(w, "choose " + before + " selector selector");
    const QStringList board = shownSorted(w.form());
    DrillState expected = w.state();
    // The third press reaches 3; the state must differ only in fixedOperand, and the board must
    // not change.
    PLAY(w, "selector");
    expected.fixedOperand = 3;
    QCOMPARE(w.state(), expected);
    QCOMPARE(shownSorted(w.form()), board);
    QCOMPARE(w.form().caption(Control::FixedOperandButton), QStringLiteral("3"));

    // queueDraws checks the 3 against the operand this operation fixes and queues one draw fewer.
    PLAY(w, "next " + withThree);
    QCOMPARE(shownSorted(w.form()), problemBoard(Operation(operation), digits));

    // Seven more presses take the selector from 3 through 9 to 0, which reads R.
    PLAY(w, "selector selector selector selector selector selector selector");
    QCOMPARE(w.form().caption(Control::FixedOperandButton), QStringLiteral("R"));
    QCOMPARE(w.state().fixedOperand, 0);
    PLAY(w, "next " + random); // both operands drawn again, or the script would be left over
    const std::optional<Problem> drawn = parseProblem(random);
    // For every row the shown second operand is the second number in the text, which for division
    // is the divisor.
    QCOMPARE(shownDigit(w.form(), Control::SecondOperand), drawn->second);
    // One choose and two nexts.
    QCOMPARE(w.state().problemCount, 3);
}

// ---------------------------------------------------------------------------------------------
// 16-bit limits

void DrillTest::percentageAtLargeCounts_data()
{
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("problemCount");
    QTest::addColumn<int>("key"); // on 7 + 5
    QTest::addColumn<QStringList>("labels");

    // 327 right plus key 12 make 328 of 400, and 32800 / 400 = 82.
    QTest::newRow("328 of 400") << 327 << 72 << 1000 << 12 << QStringList{"328", "72", "82"};
    // Key 3 is wrong: 327 of 400 gives 32700 / 400 = 81.75, shown as 81.
    QTest::newRow("327 of 400") << 327 << 72 << 1000 << 3 << QStringList{"327", "73", "81"};
    // 100000 / 1001 = 99.9, shown as 99, so the score reaches 100 only with nothing wrong.
    QTest::newRow("1000 of 1001") << 999 << 1 << 2000 << 12 << QStringList{"1000", "1", "99"};
    // 32767 × 100 = 3276700 is far outside 16 bits, so the expected 100 holds only if that product
    // is not wrapped to 16 bits.
    QTest::newRow("32767 of 32767") << 32766 << 0 << 32767 << 12 << QStringList{"32767", "0", "100"};
    // 1638400 / 32767 = 50.0015, shown as 50.
    QTest::newRow("16384 of 32767") << 16383 << 16383 << 32767 << 12 << QStringList{"16384", "16383", "50"};
    QTest::newRow("1 of 32767") << 0 << 32766 << 32767 << 12 << QStringList{"1", "32766", "0"};
    // The counts already fill problemCount, so the wrong press is judged but not counted, and the
    // labels stay at 100.
    QTest::newRow("caught up at the limit: not counted") << 32767 << 0 << 32767 << 3
                                                          << QStringList{"32767", "0", "100"};
    // The right press finds 32767 counted of 32767 and is not counted.
    QTest::newRow("wrong count at the limit") << 0 << 32767 << 32767 << 12 << QStringList{"0", "32767", "0"};
    // Not reachable by pressing, only by forcing problemCount: with nothing counted at all there
    // is no percentage to show, and the label keeps what it had (empty after choosing).
    QTest::newRow("nothing counted at all") << 0 << 0 << 0 << 12 << QStringList{"0", "0", ""};
}

void DrillTest::percentageAtLargeCounts()
{
    QFETCH(int, correct);
    QFETCH(int, wrong);
    QFETCH(int, problemCount);
    QFETCH(int, key);
    QFETCH(QStringList, labels);

    ScriptedWindow w;
    PLAY(w, "choose 7+5");
    // The counts are written through window->state() after the problem is posed, so choosing
    // cannot zero them.
    w.window->state().correctCount = std::int16_t(correct);
    w.window->state().wrongCount = std::int16_t(wrong);
    w.window->state().problemCount = std::int16_t(problemCount);
    // The press then counts or not by the usual rule, and the labels are written from the
    // resulting counts.
    PLAY(w, "key " + QString::number(key));
    QCOMPARE(scoreLabels(w), labels);
    QCOMPARE(QString::number(w.state().correctCount), labels[0]);
    QCOMPARE(QString::number(w.state().wrongCount), labels[1]);
    // Judging never changes problemCount.
    QCOMPARE(w.state().problemCount, problemCount);
}

void DrillTest::posingAtProblemCountLimit_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QStringList>("digits");
    QTest::addColumn<int>("answer");

    QTest::newRow("addition") << int(Operation::Addition) << "6+8" << QStringList{"FirstOnesAndSigns(6)", "SecondOperand(8)"} << 14;
    QTest::newRow("subtraction") << int(Operation::Subtraction) << "15-7"
                                 << QStringList{"FirstTens(1)", "FirstOnesAndSigns(5)", "SecondOperand(7)"} << 8;
    QTest::newRow("multiplication") << int(Operation::Multiplication) << "8x7" << QStringList{"FirstOnesAndSigns(8)", "SecondOperand(7)"} << 56;
    QTest::newRow("division") << int(Operation::Division) << "63/9"
                              << QStringList{"FirstTens(6)", "FirstOnesAndSigns(3)", "SecondOperand(9)"} << 7;
}

// At 32767 a problem is still posed in full and problemCount stays at 32767; choosing an
// operation there still lets presses count.
void DrillTest::posingAtProblemCountLimit()
{
    QFETCH(int, operation);
    QFETCH(QString, problem);
    QFETCH(QStringList, digits);
    QFETCH(int, answer);
    const auto op = Operation(operation);

    ScriptedWindow w;
    // One answered problem first, so the return to the menu has counts to zero.
    PLAY(w, "choose 1+1 key 2");
    w.window->state().problemCount = 32767;
    // Choosing zeroes the counts but must not move problemCount past 32767.
    PLAY(w, "menu choose " + problem);
    QCOMPARE(shownSorted(w.form()), problemBoard(op, digits));
    QCOMPARE(w.state().answer, answer);
    QCOMPARE(w.state().problemCount, 32767);

    PLAY(w, "next " + problem);
    QCOMPARE(shownSorted(w.form()), problemBoard(op, digits));
    QCOMPARE(w.state().problemCount, 32767);

    // Two right answers. For multiplication the tens is pressed once and remembered for the second
    // ones press: 56 gives "tens 5 ones 6 ones 6". Both count, since 0 and 1 counted are below
    // 32767.
    PLAY(w, op == Operation::Multiplication
             ? QStringLiteral("tens %1 ones %2 ones %2").arg(answer / 10).arg(answer % 10)
             : QStringLiteral("key %1 key %1").arg(answer));
    QCOMPARE(w.state().correctCount, 2);
    QCOMPARE(w.state().problemCount, 32767);
}

// ---------------------------------------------------------------------------------------------
// The clock-seeded source

void DrillTest::clockSeededIsUniform()
{
    // Used on its own, outside any window.
    ClockSeededRandom random;
    constexpr int Draws = 100000;
    constexpr int Bins = 10;
    int bins[Bins] = {};
    for (int i = 0; i < Draws; ++i) {
        const double r = random.uniform();
        QVERIFY2(r >= 0.0 && r < 1.0, qPrintable(QString::number(r, 'g', 17)));
        // The range check above returns before a value of 1.0 or more could index past the last
        // bin, so r × 10 floors to 0 through 9.
        ++bins[int(r * Bins)];
    }
    // 10000 expected per bin, standard deviation about 95: 5 % is more than five of them.
    for (int b = 0; b < Bins; ++b)
        QVERIFY2(bins[b] >= 9500 && bins[b] <= 10500, qPrintable(QStringLiteral("bin %1: %2").arg(b).arg(bins[b])));
}

// Two draws in a row, well within one clock reading, are as independent as any two.
void DrillTest::clockSeededImmediateDrawsDiffer()
{
    ClockSeededRandom random;
    int equalNumbers = 0;
    int equalDigits = 0;
    // 1000 pairs, each drawn back to back.
    for (int pair = 0; pair < 1000; ++pair) {
        const double first = random.uniform();
        const double second = random.uniform();
        equalNumbers += first == second;
        // Compares floor(r × 10), the same step that turns a draw into an operand from 0 to 9.
        equalDigits += int(first * 10) == int(second * 10);
    }
    // Only a source that repeats every draw fails this.
    QVERIFY2(equalNumbers < 1000, "every pair equal");
    // Independent digits agree one time in ten: about 100 of 1000, standard deviation 9.5.
    QVERIFY2(equalDigits < 250, qPrintable(QString::number(equalDigits)));
}

void DrillTest::clockSeededProblemsCoverTheirRanges_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("firstLow");  // first operand (divisor's multiple for division: quotient)
    QTest::addColumn<int>("firstHigh");
    QTest::addColumn<int>("secondLow");
    QTest::addColumn<int>("secondHigh");

    QTest::newRow("addition 0..9 + 0..9") << int(Operation::Addition) << 0 << 9 << 0 << 9;
    QTest::newRow("subtraction 9..19 - 0..9") << int(Operation::Subtraction) << 9 << 19 << 0 << 9;
    QTest::newRow("multiplication 0..9 x 0..9") << int(Operation::Multiplication) << 0 << 9 << 0 << 9;
    QTest::newRow("division quotient 0..9, divisor 1..9") << int(Operation::Division) << 0 << 9 << 1 << 9;
}

// The window with its own random source: every problem shows what it expects, and over many
// problems every operand of the range turns up and none outside it.
void DrillTest::clockSeededProblemsCoverTheirRanges()
{
    QFETCH(int, operation);
    QFETCH(int, firstLow);
    QFETCH(int, firstHigh);
    QFETCH(int, secondLow);
    QFETCH(int, secondHigh);
    const auto op = Operation(operation);

    // A real MainWindow with no scripted source, so the operands come from its own random draws.
    MainWindow window;
    Form &form = window.form();
    std::set<int> firsts, seconds;
    // Clicked as real buttons through QTest, the way a learner would click them.
    auto *menuButton = qobject_cast<QAbstractButton *>(form.widget(Control::OperationButton, operation));
    auto *nextButton = qobject_cast<QAbstractButton *>(form.widget(Control::NextProblemButton, operation));
    QTest::mouseClick(menuButton, Qt::LeftButton);
    for (int problem = 0; problem < 2000; ++problem) {
        if (problem > 0)
            QTest::mouseClick(nextButton, Qt::LeftButton);
        const int tens = shownDigit(form, Control::FirstTens);
        const int ones = shownDigit(form, Control::FirstOnesAndSigns);
        const int second = shownDigit(form, Control::SecondOperand);
        // -1 means no tens digit is shown; -2 (several shown) and 0 both fail, since a tens digit
        // of 0 is never shown.
        QVERIFY(tens == -1 || tens >= 1); // no leading zero, never two tens digits
        QVERIFY(ones >= 0 && second >= 0);
        // For example, tens 5 and ones 6 give 56; with no tens digit, tens is -1 and only the ones
        // count.
        const int shownFirst = (tens > 0 ? tens * 10 : 0) + ones;
        const int answer = window.state().answer;
        int first = shownFirst;
        switch (op) {
        case Operation::Addition:
            QCOMPARE(answer, shownFirst + second);
            break;
        case Operation::Subtraction:
            QCOMPARE(answer, shownFirst - second);
            break;
        case Operation::Multiplication:
            QCOMPARE(answer, shownFirst * second);
            QCOMPARE(window.state().answerTens, answer / 10);
            QCOMPARE(window.state().answerOnes, answer % 10);
            break;
        // For division the shown number is the dividend, so the quotient, held as answer, is
        // recorded as the first operand to match firstLow and firstHigh.
        case Operation::Division:
            QVERIFY(second >= 1);
            QCOMPARE(shownFirst, answer * second);
            first = answer;
            break;
        }
        firsts.insert(first);
        seconds.insert(second);
    }
    // Choosing once and pressing next 1999 times poses 2000 problems.
    QCOMPARE(window.state().problemCount, 2000);
    QCOMPARE(*firsts.begin(), firstLow);
    QCOMPARE(*firsts.rbegin(), firstHigh);
    // The lowest and highest values plus the count of distinct values show that every value in
    // between appeared and none outside; over 2000 problems and at most eleven values, a value
    // missing by chance is extremely unlikely.
    QCOMPARE(int(firsts.size()), firstHigh - firstLow + 1);
    QCOMPARE(*seconds.begin(), secondLow);
    QCOMPARE(*seconds.rbegin(), secondHigh);
    QCOMPARE(int(seconds.size()), secondHigh - secondLow + 1);
}

QTEST_MAIN(DrillTest)
#include "tst_drill.moc"
