// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using C = Control;

// White stays a bare RGB value because it goes through face(), both as the default label
// background and for the stage.
constexpr std::uint32_t White = 0xFFFFFF;
// Fixed colours carry their RGB value in the second field; DarkBlue colours the こたえ, せいかい and まちがい
// heading texts, Red the score and the countdown.
constexpr Colour DarkBlue{Colour::Fixed, 0x0000C0};
constexpr Colour Red{Colour::Fixed, 0xFF0000};
constexpr Colour Salmon{Colour::Fixed, 0xFF8080};
// These two name system colours instead of giving an RGB value of their own.
constexpr Colour ButtonText{Colour::SystemButtonText};
constexpr Colour WindowBackground{Colour::SystemWindowBackground};

// Wraps a bare RGB value as a fixed colour; every button face and every label background except
// the countdown's goes through it.
constexpr Colour face(std::uint32_t rgb) { return {Colour::Fixed, rgb}; }

// Every button draws its text in the system button-text colour, so buttons differ only in point
// size, weight and face colour; alignment and the last field keep their defaults.
constexpr ControlStyle button(double pt, bool bold, std::uint32_t rgb)
{
    return {ControlKind::Button, pt, bold, ButtonText, face(rgb)};
}

// Labels default to a white background and top-left alignment; only the count and score labels ask
// for centring, and only the countdown for another background.
constexpr ControlStyle label(double pt, bool bold, Colour text, Colour background = face(White),
                             Alignment alignment = Alignment::TopLeft)
{
    return {ControlKind::Label, pt, bold, text, background, alignment};
}

// The colours of the four operations, shared by the menu and the next-problem buttons.
constexpr std::uint32_t Peach = 0xFFE0C0, LightGreen = 0xC0FFC0, LightViolet = 0xC0C0FF, LightPink = 0xFFC0FF;
// LightOrange is shared by the tens pad and the back button; PaleYellow is the answer keys' face
// and Yellow the test button's.
constexpr std::uint32_t LightOrange = 0xFFC080, PaleYellow = 0xFFFFC0, Yellow = 0xFFFF00;

// All twenty-one answer keys share this one style; unlike the two digit pads, they are not bold.
constexpr ControlStyle AnswerKey = button(18, false, PaleYellow);
// The tens and ones pads differ only in face colour.
constexpr ControlStyle TensKey = button(18, true, LightOrange);
constexpr ControlStyle OnesKey = button(18, true, LightViolet);
// Each operation keeps one colour on its menu button and its next-problem button, because both
// table rows point at the same style.
constexpr ControlStyle AdditionButton = button(20.4, false, Peach);
constexpr ControlStyle SubtractionButton = button(20.4, false, LightGreen);
constexpr ControlStyle MultiplicationButton = button(20.4, false, LightViolet);
constexpr ControlStyle DivisionButton = button(20.4, false, LightPink);
// The three small buttons share 9-point bold text and differ only in face colour.
constexpr ControlStyle BackButton = button(9, true, LightOrange);
constexpr ControlStyle SelectorButton = button(9, true, LightViolet);
constexpr ControlStyle TestButton = button(9, true, Yellow);

// Shorthand used only by the two centred label styles below.
constexpr auto Centred = Alignment::Centre;
// The こたえ heading is larger than the two score headings but shares their dark blue text.
constexpr ControlStyle AnswerHeading = label(26.4, false, DarkBlue);
constexpr ControlStyle ScoreHeading = label(18, false, DarkBlue);
// Among the headings, only とくてん is bold and salmon-coloured.
constexpr ControlStyle PointsHeading = label(18, true, Salmon);
// CorrectCount and WrongCount both use this style, so a change here alters both numbers alike.
constexpr ControlStyle CountLabel = label(27.6, false, ButtonText, face(White), Centred);
// The largest text in the window; the drill writes the percentage into it or, after a test, the
// rank title.
constexpr ControlStyle ScoreLabel = label(36, false, Red, face(White), Centred);
constexpr ControlStyle PadHeading = label(14.4, true, ButtonText);
// The countdown is the only label whose background is the system window background instead of
// white.
constexpr ControlStyle CountdownLabel = label(21.6, true, Red, WindowBackground);

// Picture boxes set only their kind and leave every other field at its default.
constexpr ControlStyle Picture{ControlKind::PictureBox};
// The stage differs from a plain picture box by spelling out a white background and setting the
// final field.
constexpr ControlStyle Stage{ControlKind::PictureBox, 0, false, {}, face(White),
                             Alignment::TopLeft, true};

// One caption shared by all four next-problem buttons; only their style differs from row to row.
constexpr const char *Next = "つぎのもんだい";

// clang-format off
constexpr std::array Rows = std::to_array<ControlRow>({
    // Answer keys: "0" alone at the left of the first row, full-width 1..9, half-width 10..20.
    {C::AnswerKey,  0, &AnswerKey, 3120, 3000, 615, 615, 35, "0"},
    {C::AnswerKey,  1, &AnswerKey, 3840, 3000, 615, 615, 36, "１"},
    {C::AnswerKey,  2, &AnswerKey, 4560, 3000, 615, 615, 37, "２"},
    {C::AnswerKey,  3, &AnswerKey, 5280, 3000, 615, 615, 38, "３"},
    {C::AnswerKey,  4, &AnswerKey, 6000, 3000, 615, 615, 39, "４"},
    {C::AnswerKey,  5, &AnswerKey, 6720, 3000, 615, 615, 40, "５"},
    {C::AnswerKey,  6, &AnswerKey, 3840, 3720, 615, 615, 41, "６"},
    {C::AnswerKey,  7, &AnswerKey, 4560, 3720, 615, 615, 42, "７"},
    {C::AnswerKey,  8, &AnswerKey, 5280, 3720, 615, 615, 43, "８"},
    {C::AnswerKey,  9, &AnswerKey, 6000, 3720, 615, 615, 44, "９"},
    {C::AnswerKey, 10, &AnswerKey, 6720, 3720, 615, 615, 45, "10"},
    {C::AnswerKey, 11, &AnswerKey, 3840, 4440, 615, 615, 46, "11"},
    {C::AnswerKey, 12, &AnswerKey, 4560, 4440, 615, 615, 47, "12"},
    {C::AnswerKey, 13, &AnswerKey, 5280, 4440, 615, 615, 48, "13"},
    {C::AnswerKey, 14, &AnswerKey, 6000, 4440, 615, 615, 49, "14"},
    {C::AnswerKey, 15, &AnswerKey, 6720, 4440, 615, 615, 50, "15"},
    {C::AnswerKey, 16, &AnswerKey, 3840, 5160, 615, 615, 51, "16"},
    {C::AnswerKey, 17, &AnswerKey, 4560, 5160, 615, 615, 52, "17"},
    {C::AnswerKey, 18, &AnswerKey, 5280, 5160, 615, 615, 53, "18"},
    {C::AnswerKey, 19, &AnswerKey, 6000, 5160, 615, 615, 54, "19"},
    {C::AnswerKey, 20, &AnswerKey, 6720, 5160, 615, 615, 55, "20"},

    // Next-problem buttons: all four at one place, at most one shown.
    {C::NextProblemButton, 0, &AdditionButton,       1080, 5880, 8055, 615,  56, Next},
    {C::NextProblemButton, 1, &SubtractionButton,    1080, 5880, 8055, 615,  92, Next},
    {C::NextProblemButton, 2, &MultiplicationButton, 1080, 5880, 8055, 615, 115, Next},
    {C::NextProblemButton, 3, &DivisionButton,       1080, 5880, 8055, 615, 116, Next},

    // Operation menu; U+3000 between the characters.
    {C::OperationButton, 0, &AdditionButton,       2280, 1200, 5655, 855, 85, "た　　し　　算"},
    {C::OperationButton, 1, &SubtractionButton,    2280, 2520, 5655, 855, 86, "ひ　　き　　算"},
    {C::OperationButton, 2, &MultiplicationButton, 2280, 3840, 5655, 855, 87, "か　　け　　算"},
    {C::OperationButton, 3, &DivisionButton,       2280, 5040, 5655, 855, 88, "わ　　り　　算"},

    {C::BackButton, 0, &BackButton,      240, 5880, 735, 615,  89, " ＋－　×÷"},
    {C::FixedOperandButton, 0, &SelectorButton, 9840,  120, 255, 255,  90, ""},
    {C::TestButton, 0, &TestButton,     9240, 5880, 855, 615, 131, "テスト"},

    // The two digit pads: columns 1-2-3, 4-5-6, 7-8-9 and a wide 0 below them.
    {C::TensKey, 0, &TensKey, 3360, 5280, 1815, 615,  93, "0"},
    {C::TensKey, 1, &TensKey, 3360, 3480,  615, 615,  94, "1"},
    {C::TensKey, 2, &TensKey, 3360, 4080,  615, 615,  95, "2"},
    {C::TensKey, 3, &TensKey, 3360, 4680,  615, 615,  96, "3"},
    {C::TensKey, 4, &TensKey, 3960, 3480,  615, 615,  97, "4"},
    {C::TensKey, 5, &TensKey, 3960, 4080,  615, 615,  98, "5"},
    {C::TensKey, 6, &TensKey, 3960, 4680,  615, 615,  99, "6"},
    {C::TensKey, 7, &TensKey, 4560, 3480,  615, 615, 100, "7"},
    {C::TensKey, 8, &TensKey, 4560, 4080,  615, 615, 101, "8"},
    {C::TensKey, 9, &TensKey, 4560, 4680,  615, 615, 102, "9"},
    {C::OnesKey, 0, &OnesKey, 5280, 5280, 1815, 615, 103, "0"},
    {C::OnesKey, 1, &OnesKey, 5280, 3480,  615, 615, 104, "1"},
    {C::OnesKey, 2, &OnesKey, 5280, 4080,  615, 615, 105, "2"},
    {C::OnesKey, 3, &OnesKey, 5280, 4680,  615, 615, 106, "3"},
    {C::OnesKey, 4, &OnesKey, 5880, 3480,  615, 615, 107, "4"},
    {C::OnesKey, 5, &OnesKey, 5880, 4080,  615, 615, 108, "5"},
    {C::OnesKey, 6, &OnesKey, 5880, 4680,  615, 615, 109, "6"},
    {C::OnesKey, 7, &OnesKey, 6480, 3480,  615, 615, 110, "7"},
    {C::OnesKey, 8, &OnesKey, 6480, 4080,  615, 615, 111, "8"},
    {C::OnesKey, 9, &OnesKey, 6480, 4680,  615, 615, 112, "9"},

    {C::Heading, 0, &AnswerHeading, 7800,  360, 1575, 615,  57, "こたえ"},
    {C::Heading, 1, &ScoreHeading,   120, 3240, 1455, 495,  60, "せいかい"},
    {C::Heading, 2, &ScoreHeading,   120, 4560, 1455, 495,  61, "まちがい"},
    {C::Heading, 3, &PointsHeading, 1680, 3840, 1335, 495,  62, "とくてん"},
    {C::CorrectCount, 0, &CountLabel,     360, 3720,  975, 735,  58, ""},
    {C::WrongCount, 0, &CountLabel,     360, 5040,  975, 735,  59, ""},
    {C::Score, 0, &ScoreLabel,    1560, 4440, 1815, 975,  63, ""},
    {C::TensHeading, 0, &PadHeading,    3600, 3000, 1455, 495, 113, "10のくらい"},
    {C::OnesHeading, 0, &PadHeading,    5520, 2880, 1455, 615, 114, "1のくらい"},
    {C::Countdown, 0, &CountdownLabel, 360,  360,  975, 615, 132, ""},

    {C::Banner, 0, &Picture, 1320, 0, 6495, 1095, 117, "nextBanner"},

    // Ones digit of the first operand; 4 and 6 stand a little further right.
    {C::FirstOnesAndSigns,  0, &Picture, 1440, 1200, 1455, 1695,  0, "digit0"},
    {C::FirstOnesAndSigns,  1, &Picture, 1440, 1200, 1455, 1695,  1, "digit1"},
    {C::FirstOnesAndSigns,  2, &Picture, 1440, 1200, 1455, 1695,  2, "digit2"},
    {C::FirstOnesAndSigns,  3, &Picture, 1440, 1200, 1455, 1695,  3, "digit3"},
    {C::FirstOnesAndSigns,  4, &Picture, 1560, 1200, 1455, 1695,  4, "digit4"},
    {C::FirstOnesAndSigns,  5, &Picture, 1440, 1200, 1455, 1695,  5, "digit5"},
    {C::FirstOnesAndSigns,  6, &Picture, 1560, 1200, 1455, 1695,  6, "digit6"},
    {C::FirstOnesAndSigns,  7, &Picture, 1440, 1200, 1455, 1695,  7, "digit7"},
    {C::FirstOnesAndSigns,  8, &Picture, 1440, 1200, 1455, 1695,  8, "digit8"},
    {C::FirstOnesAndSigns,  9, &Picture, 1440, 1200, 1455, 1695,  9, "digit9"},
    {C::FirstOnesAndSigns, 10, &Picture, 2880, 1200, 1455, 1695, 10, "signPlus"},
    {C::FirstOnesAndSigns, 11, &Picture, 5760, 1200, 1335, 1695, 11, "signEquals"},
    {C::FirstOnesAndSigns, 12, &Picture, 7320, 3240, 2655, 2535, 12, "markCorrect"},
    {C::FirstOnesAndSigns, 13, &Picture, 7320, 3120, 2535, 2655, 13, "markWrong"},
    {C::FirstOnesAndSigns, 14, &Picture, 2880, 1320, 1455, 1695, 73, "signTimes"},
    {C::FirstOnesAndSigns, 15, &Picture, 2880, 1200, 1455, 1695, 74, "signDivide"},
    {C::FirstOnesAndSigns, 16, &Picture, 3000, 1320, 1455, 1695, 91, "signMinus"},

    {C::SecondOperand, 0, &Picture, 4440, 1200, 1455, 1695, 14, "digit0"},
    {C::SecondOperand, 1, &Picture, 4440, 1200, 1455, 1695, 34, "digit1"},
    {C::SecondOperand, 2, &Picture, 4440, 1200, 1455, 1695, 15, "digit2"},
    {C::SecondOperand, 3, &Picture, 4440, 1200, 1455, 1695, 16, "digit3"},
    {C::SecondOperand, 4, &Picture, 4440, 1200, 1455, 1695, 17, "digit4"},
    {C::SecondOperand, 5, &Picture, 4440, 1200, 1455, 1695, 18, "digit5"},
    {C::SecondOperand, 6, &Picture, 4440, 1200, 1455, 1695, 19, "digit6"},
    {C::SecondOperand, 7, &Picture, 4440, 1200, 1455, 1695, 20, "digit7"},
    {C::SecondOperand, 8, &Picture, 4440, 1200, 1455, 1695, 21, "digit8"},
    {C::SecondOperand, 9, &Picture, 4440, 1200, 1455, 1695, 22, "digit9"},

    // Tens digit of the right answer; 0, 1 and 2 stand further left, 2 is wider.
    {C::RevealedTens, 0, &Picture, 7080, 1200, 1335, 1815, 23, "digit0"},
    {C::RevealedTens, 1, &Picture, 7080, 1200, 1335, 1815, 64, "digit1"},
    {C::RevealedTens, 2, &Picture, 7080, 1200, 1455, 1815, 65, "digit2"},
    {C::RevealedTens, 3, &Picture, 7200, 1200, 1335, 1815, 66, "digit3"},
    {C::RevealedTens, 4, &Picture, 7200, 1200, 1335, 1815, 67, "digit4"},
    {C::RevealedTens, 5, &Picture, 7200, 1200, 1335, 1815, 68, "digit5"},
    {C::RevealedTens, 6, &Picture, 7200, 1200, 1335, 1815, 69, "digit6"},
    {C::RevealedTens, 7, &Picture, 7200, 1200, 1335, 1815, 70, "digit7"},
    {C::RevealedTens, 8, &Picture, 7200, 1200, 1335, 1815, 71, "digit8"},
    {C::RevealedTens, 9, &Picture, 7200, 1200, 1335, 1815, 72, "digit9"},

    {C::RevealedOnes, 0, &Picture, 8520, 1200, 1335, 1815, 24, "digit0"},
    {C::RevealedOnes, 1, &Picture, 8520, 1200, 1335, 1815, 25, "digit1"},
    {C::RevealedOnes, 2, &Picture, 8520, 1200, 1335, 1815, 26, "digit2"},
    {C::RevealedOnes, 3, &Picture, 8520, 1200, 1335, 1815, 27, "digit3"},
    {C::RevealedOnes, 4, &Picture, 8520, 1200, 1335, 1815, 28, "digit4"},
    {C::RevealedOnes, 5, &Picture, 8520, 1200, 1335, 1815, 29, "digit5"},
    {C::RevealedOnes, 6, &Picture, 8520, 1200, 1335, 1815, 30, "digit6"},
    {C::RevealedOnes, 7, &Picture, 8520, 1200, 1335, 1815, 31, "digit7"},
    {C::RevealedOnes, 8, &Picture, 8520, 1200, 1335, 1815, 32, "digit8"},
    {C::RevealedOnes, 9, &Picture, 8520, 1200, 1335, 1815, 33, "digit9"},

    // Tens digit of the first operand; 0 and 2 start at the window's edge, 2 is wider.
    {C::FirstTens, 0, &Picture,    0, 1200, 1335, 1815, 75, "digit0"},
    {C::FirstTens, 1, &Picture,  120, 1200, 1335, 1815, 76, "digit1"},
    {C::FirstTens, 2, &Picture,    0, 1200, 1455, 1815, 77, "digit2"},
    {C::FirstTens, 3, &Picture,  120, 1200, 1335, 1815, 78, "digit3"},
    {C::FirstTens, 4, &Picture,  120, 1200, 1335, 1815, 79, "digit4"},
    {C::FirstTens, 5, &Picture,  120, 1200, 1335, 1815, 80, "digit5"},
    {C::FirstTens, 6, &Picture,  120, 1200, 1335, 1815, 81, "digit6"},
    {C::FirstTens, 7, &Picture,  120, 1200, 1335, 1815, 82, "digit7"},
    {C::FirstTens, 8, &Picture,  120, 1200, 1335, 1815, 83, "digit8"},
    {C::FirstTens, 9, &Picture,  120, 1200, 1335, 1815, 84, "digit9"},

    {C::IntroStage, 0, &Stage, 2160, 1200, 6255, 3375, 118, "introStage"},

    // The ball's places inside the stage: down to the floor at 3, up to the top at 8.
    {C::IntroBall,  0, &Picture, -120,  840, 975, 975, 119, "introBall"},
    {C::IntroBall,  1, &Picture,  600, 1200, 975, 975, 120, "introBall"},
    {C::IntroBall,  2, &Picture, 1080, 1800, 975, 975, 121, "introBall"},
    {C::IntroBall,  3, &Picture, 1440, 2520, 975, 975, 122, "introBall"},
    {C::IntroBall,  4, &Picture, 1920, 2040, 975, 975, 123, "introBall"},
    {C::IntroBall,  5, &Picture, 2520, 1440, 975, 975, 124, "introBall"},
    {C::IntroBall,  6, &Picture, 3120, 1080, 975, 975, 125, "introBall"},
    {C::IntroBall,  7, &Picture, 3720,  840, 975, 975, 126, "introBall"},
    {C::IntroBall,  8, &Picture, 4320,  720, 975, 975, 127, "introBall"},
    {C::IntroBall,  9, &Picture, 4800,  840, 975, 975, 128, "introBall"},
    {C::IntroBall, 10, &Picture, 5280, 1200, 975, 975, 129, "introBall"},
    {C::IntroBall, 11, &Picture, 5640, 1560, 975, 975, 130, "introBall"},
});
// clang-format on

} // namespace

// Hands out the whole table in declaration order; the array has static storage, so the span stays
// valid for the life of the program.
std::span<const ControlRow> Layout::rows()
{
    return Rows;
}

// A linear search that returns the first row for the pair, or nullptr when the table has none, for
// example AnswerKey 21 or Heading 4, since those roles stop at 20 and 3.
const ControlRow *Layout::row(Control control, int index)
{
    for (const ControlRow &row : Rows) {
        if (row.control == control && row.index == index)
            return &row;
    }
    return nullptr;
}

// Returns the highest index plus one, not the number of rows, so the result is the bound an index
// loop needs: FirstOnesAndSigns gives 17, AnswerKey 21, a single control 1, and a role with no
// rows 0.
int Layout::memberCount(Control control)
{
    int count = 0;
    for (const ControlRow &row : Rows) {
        // Taking the maximum keeps the result independent of the order in which a role's rows
        // appear.
        if (row.control == control)
            count = std::max(count, row.index + 1);
    }
    return count;
}

// Decided by role alone, not by the table: only the ball's members count as inside the stage, so a
// new role placed on the stage needs a case here too.
bool Layout::isInsideStage(Control control)
{
    return control == Control::IntroBall;
}

// Lists every row once: labels before all other kinds and, within each group, by ascending tab
// index, so a label such as Heading 0 comes ahead of every button and picture whatever its tab
// index.
std::span<const ControlRow *const> Layout::stackingOrder()
{
    // Built on the first call only; a function-local static is initialised once even if several
    // threads call at the same time.
    static const std::vector<const ControlRow *> order = [] {
        std::vector<const ControlRow *> rows;
        for (const ControlRow &row : Rows)
            rows.push_back(&row);
        // A stable sort keeps table order between rows that compare equal.
        std::stable_sort(rows.begin(), rows.end(), [](const ControlRow *a, const ControlRow *b) {
            const bool aLabel = a->style->kind == ControlKind::Label;
            const bool bLabel = b->style->kind == ControlKind::Label;
            // When exactly one of the two is a label, that one sorts first: returning aLabel says
            // a precedes b only if a is the label.
            if (aLabel != bLabel)
                return aLabel;
            // Buttons and picture boxes are not told apart from each other; they interleave by tab
            // index alone.
            return a->tabIndex < b->tabIndex;
        });
        return rows;
    }();
    // The pointers point into Rows itself, so rowNumber accepts them.
    return order;
}

// Gives a row's position by pointer difference, so the row must come from this table: AnswerKey 0
// gives 0, and NextProblemButton 0 gives 21, right after the 21 answer keys.
int Layout::rowNumber(const ControlRow &row)
{
    return int(&row - Rows.data());
}
