// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "narration.h"

#include "board.h"
#include "spokenwords.h"

#include <charconv>
#include <initializer_list>
#include <vector>

namespace {

// The spoken name of the shown member of `control` among `members`, or an empty text.
std::string shownName(const Board &board, Control control, std::initializer_list<int> members)
{
    // The first shown member in list order wins.
    for (int i : members) {
        if (board.isShown(control, i))
            return SpokenWords::of(control, i).name;
    }
    return {};
}

std::string shownDigit(const Board &board, Control control)
{
    return shownName(board, control, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
}

std::string shownCaption(const Board &board, Control control)
{
    return board.isShown(control) ? board.caption(control) : std::string();
}

// Reads the leading digits; an empty or non-numeric text leaves 0.
int number(const std::string &text)
{
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string joined(const std::vector<std::string> &parts, const std::string &separator)
{
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : separator) + parts[i];
    return text;
}

} // namespace

// FirstOnesAndSigns holds both the ones digits at 0 to 9 and the signs and marks at their Symbol
// indexes. A problem is read only when the sign and both operands are shown. The first operand
// joins the tens and ones digits, so a hidden tens digit leaves just the ones.
BoardReading::BoardReading(const Board &board)
{
    const std::string sign = shownName(board, Control::FirstOnesAndSigns,
                                       {Symbol::Plus, Symbol::Minus, Symbol::Times, Symbol::Divide});
    const std::string first = shownDigit(board, Control::FirstTens) + shownDigit(board, Control::FirstOnesAndSigns);
    const std::string second = shownDigit(board, Control::SecondOperand);
    if (!sign.empty() && !first.empty() && !second.empty()) {
        problem = first + ' ' + sign + ' ' + second;
        const std::string equals = shownName(board, Control::FirstOnesAndSigns, {Symbol::Equals});
        if (!equals.empty())
            problem += ' ' + equals;
    }
    // WrongMark is listed first, so when both marks are shown the cross, which lies over the ring,
    // is read.
    mark = shownName(board, Control::FirstOnesAndSigns, {Symbol::WrongMark, Symbol::CorrectMark});
    rightAnswer = shownDigit(board, Control::RevealedTens) + shownDigit(board, Control::RevealedOnes);
    scoreShown = board.isShown(Control::Score);
    correct = shownCaption(board, Control::CorrectCount);
    wrong = shownCaption(board, Control::WrongCount);
    score = shownCaption(board, Control::Score);
    countdownShown = board.isShown(Control::Countdown);
    // Read even when hidden, so that narration can compare numbers across a test's start.
    countdown = board.caption(Control::Countdown);
    testButtonShown = board.isShown(Control::TestButton);
    selector = board.caption(Control::FixedOperandButton);
}

std::string narration(const BoardReading &before, const BoardReading &after, bool posesProblem)
{
    std::vector<std::string> said;
    // The test starts when the countdown comes into view, or when its number rises while shown, as
    // on a restart: "3" before and "30" after counts, while a tick from "30" to "29" does not.
    const bool testStarts = after.countdownShown
        && (!before.countdownShown || number(after.countdown) > number(before.countdown));
    const bool testEnds = before.countdownShown && !after.countdownShown;

    if (posesProblem && !after.problem.empty())
        said.push_back(after.problem);

    // An answer: the mark it brought to sight, or the count it changed when the learner already
    // sees that mark. A press that changes nothing on the board says nothing.
    std::string mark;
    // The count rules are skipped when a problem is posed or a test starts, so those presses never
    // report an answer from a count change alone.
    if (after.mark != before.mark)
        mark = after.mark;
    else if (!posesProblem && !testStarts && after.correct != before.correct && !after.correct.empty())
        mark = "せいかい";
    else if (!posesProblem && !testStarts && after.wrong != before.wrong && !after.wrong.empty())
        mark = "まちがい";
    if (!mark.empty()) {
        said.push_back(mark);
        if (!after.rightAnswer.empty())
            said.push_back("こたえは " + after.rightAnswer);
        if (after.scoreShown)
            said.push_back("せいかい " + after.correct + "、まちがい " + after.wrong + "、とくてん " + after.score);
    }

    if (testStarts)
        said.push_back("テスト。" + after.countdown + "びょう");
    if (testEnds) {
        said.push_back("テスト おわり");
        // At the test's end only the final score is repeated, and only when it changed.
        if (after.scoreShown && after.score != before.score)
            said.push_back(after.score);
    }
    if (after.testButtonShown && !before.testButtonShown)
        said.push_back("テストが できます");
    // Skipped when a test starts, where the countdown is announced instead.
    if (after.selector != before.selector && !testStarts)
        said.push_back("れんしゅうするかず " + after.selector);
    // Joined with the Japanese full stop; no parts give an empty text.
    return joined(said, "。");
}
