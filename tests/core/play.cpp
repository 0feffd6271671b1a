// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "play.h"

#include "check.h"

#include <charconv>
#include <vector>

namespace {

// Splits on single spaces, skipping runs of them, so "choose  7+5 " gives "choose" and "7+5"; an
// empty or all-space text gives an empty list.
std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> list;
    while (!text.empty()) {
        const auto start = text.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        text.remove_prefix(start);
        const auto end = text.find(' ');
        list.push_back(text.substr(0, end));
        // When no space follows, the word runs to the end and the whole rest is dropped, which
        // ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end);
    }
    return list;
}

// Succeeds only if from_chars reads the entire text into an int: "12a", "" and values outside int
// fail, as does a leading '+'.
bool number(std::string_view text, int &value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

struct Problem {
    Operation operation;
    int first; // the dividend for division
    int second;
};

bool parseProblem(std::string_view text, Problem &problem)
{
    // The text is cut at the first sign, so a first operand can't be written negative: "-3+2"
    // splits at index 0, leaving an empty first part that fails.
    const auto at = text.find_first_of("+-x/");
    if (at == std::string_view::npos || !number(text.substr(0, at), problem.first)
        || !number(text.substr(at + 1), problem.second))
        return false;
    const char sign = text[at];
    // Only the four signs found above can reach here, so anything other than '+', '-' or 'x' is
    // '/'.
    problem.operation = sign == '+' ? Operation::Addition
        : sign == '-'               ? Operation::Subtraction
        : sign == 'x'               ? Operation::Multiplication
                                    : Operation::Division;
    return true;
}

// The draws that make the generator pose `p`, in its order; false where the selector fixes an
// operand to another value than `p` has.
bool queueDraws(TestSession &s, const Problem &p)
{
    const std::string selector = s.caption(Control::FixedOperandButton);
    // "R" means no operand is fixed (0); otherwise the caption's digit is used, so "5" gives 5.
    const int fixed = selector == "R" ? 0 : selector[0] - '0';
    // A fixed operand takes no draw: nothing is queued, and the result says whether the problem
    // agrees with the selector.
    const auto drawUnlessFixed = [&](int value, int count, int first) {
        if (fixed != 0)
            return fixed == value;
        s.willDraw(value, count, first);
        return true;
    };
    switch (p.operation) {
    case Operation::Addition:
        // Addition draws the second addend before the first; both come from 0..9.
        s.willDraw(p.second, 10);
        return drawUnlessFixed(p.first, 10, 0);
    case Operation::Subtraction:
        // The minuend comes from 11 values starting at 9 (9..19); the subtrahend from 0..9.
        s.willDraw(p.first, 11, 9);
        return drawUnlessFixed(p.second, 10, 0);
    case Operation::Multiplication: {
        // The first factor's draw is queued before the second's, matching the generator's order;
        // the fit is returned only after both.
        const bool fits = drawUnlessFixed(p.first, 10, 0);
        s.willDraw(p.second, 10);
        return fits;
    }
    case Operation::Division:
        // Division draws the quotient first, then the divisor from 1..9; for 56/7 that is
        // willDraw(8, 10), r = 0.85, then willDraw(7, 9, 1), r = 6.5/9.
        s.willDraw(p.second == 0 ? 0 : p.first / p.second, 10);
        return drawUnlessFixed(p.second, 9, 1);
    }
    return false;
}

} // namespace

// `said` is overwritten at each step, so only the last step's words come back; a failed CHECK
// stops the script early with the words so far.
std::string play(TestSession &s, std::string_view script)
{
    std::string said;
    const std::vector<std::string_view> list = words(script);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string_view word = list[i];
        if (word == "menu") {
            said = s.press(Control::BackButton);
        } else if (word == "selector") {
            said = s.press(Control::FixedOperandButton);
        } else if (word == "test") {
            said = s.press(Control::TestButton);
        } else {
            // Every word other than menu, selector and test takes the next word as its argument.
            if (!CHECK(i + 1 < list.size()))
                return said;
            const std::string_view argument = list[++i];
            if (word == "choose" || word == "next") {
                Problem problem{};
                if (!CHECK(parseProblem(argument, problem)) || !CHECK(queueDraws(s, problem)))
                    return said;
                // The operation's enum value is the button index.
                said = s.press(word == "choose" ? Control::OperationButton : Control::NextProblemButton,
                               int(problem.operation));
                continue;
            }
            int n = 0;
            if (!CHECK(number(argument, n)))
                return said;
            if (word == "key")
                said = s.press(Control::AnswerKey, n);
            else if (word == "tens")
                said = s.press(Control::TensKey, n);
            else if (word == "ones")
                said = s.press(Control::OnesKey, n);
            else if (word == "seconds")
                for (int k = 0; k < n; ++k)
                    said = s.countdownSecond();
            else if (!CHECK_EQ(word, "a word play knows"))
                return said;
        }
    }
    // The generators drew exactly what was queued for them.
    CHECK_EQ(s.drawsLeft(), 0);
    CHECK_EQ(s.overdrawn(), 0);
    return said;
}

// A second shown digit turns the result into -2, which stays put: digits 3 and 5 give 3, then -2.
int shownDigit(const TestSession &s, Control digits)
{
    int found = -1;
    for (int d = 0; d <= 9; ++d) {
        if (s.shown(digits, d))
            found = found == -1 ? d : -2;
    }
    return found;
}

std::string problemOnBoard(const TestSession &s)
{
    std::string sign;
    for (const auto &[member, text] : {std::pair{Symbol::Plus, "+"}, std::pair{Symbol::Minus, "-"},
                                       std::pair{Symbol::Times, "x"}, std::pair{Symbol::Divide, "/"}}) {
        if (s.shown(Control::FirstOnesAndSigns, member))
            sign += text;
    }
    const int tens = shownDigit(s, Control::FirstTens);
    const int ones = shownDigit(s, Control::FirstOnesAndSigns);
    const int second = shownDigit(s, Control::SecondOperand);
    if (sign.empty() && tens == -1 && ones == -1 && second == -1)
        return {};
    // A first operand shows either no tens (-1) or a tens of 1..9, never a tens of 0; the equals
    // sign must be shown too.
    if (sign.size() != 1 || tens == -2 || tens == 0 || ones < 0 || second < 0
        || !s.shown(Control::FirstOnesAndSigns, Symbol::Equals))
        return "?";
    // For tens 1, ones 3, sign "-" and second 6, this gives "13-6".
    return (tens > 0 ? std::to_string(tens) : std::string()) + std::to_string(ones) + sign
        + std::to_string(second);
}

std::string marks(const TestSession &s)
{
    const bool ring = s.shown(Control::FirstOnesAndSigns, Symbol::CorrectMark);
    const bool cross = s.shown(Control::FirstOnesAndSigns, Symbol::WrongMark);
    return ring && cross ? "ring cross" : ring ? "ring" : cross ? "cross" : "";
}

std::string revealed(const TestSession &s)
{
    const int tens = shownDigit(s, Control::RevealedTens);
    const int ones = shownDigit(s, Control::RevealedOnes);
    // A tens digit without a ones digit is "?", while showing neither gives "".
    if (tens == -2 || ones == -2 || tens == 0 || (tens > 0 && ones < 0))
        return "?";
    return (tens > 0 ? std::to_string(tens) : std::string()) + (ones >= 0 ? std::to_string(ones) : std::string());
}

std::string scoreLabels(const TestSession &s)
{
    std::string text;
    for (Control label : {Control::CorrectCount, Control::WrongCount, Control::Score}) {
        const std::string caption = s.caption(label);
        // Captions are joined with single spaces, and an empty one becomes "_", so three fields
        // always appear.
        text += (text.empty() ? "" : " ") + (caption.empty() ? std::string("_") : caption);
    }
    return text;
}
