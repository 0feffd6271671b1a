// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "spokenwords.h"

#include "layout.h"

#include <cassert>
#include <cstring>

namespace {

// The ideographic space as a UTF-8 string; sizeof minus one gives its length in bytes without the
// terminating null, which is the step spokenCaption compares and skips by.
constexpr char IdeographicSpace[] = "\u3000";

// True for digits alone with at most one leading minus, as in "3" or "-5"; false for an empty
// text, a lone "-" (the minus is only skipped when more follows, so the loop rejects it) and any
// caption with another character, such as a rank title.
bool isBareNumber(const std::string &text)
{
    std::size_t i = text.size() > 1 && text[0] == '-' ? 1 : 0;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    return true;
}

// An empty result means the control has no counted word, and nameWithCaption then leaves the
// caption alone.
const char *countedWord(Control control)
{
    switch (control) {
    case Control::CorrectCount:
        return "せいかい";
    case Control::WrongCount:
        return "まちがい";
    case Control::Score:
        return "とくてん";
    case Control::Countdown:
        return "のこり";
    case Control::FixedOperandButton:
        return "れんしゅうするかず";
    default:
        return "";
    }
}

} // namespace

// Drops every ideographic space wherever it stands, then trims ASCII spaces from both ends only,
// so inner ASCII spaces stay; a caption made only of spaces reads as an empty string.
std::string SpokenWords::spokenCaption(const std::string &caption)
{
    std::string spoken;
    for (std::size_t i = 0; i < caption.size();) {
        if (caption.compare(i, sizeof IdeographicSpace - 1, IdeographicSpace) == 0) {
            i += sizeof IdeographicSpace - 1;
            continue;
        }
        spoken += caption[i++];
    }
    const auto first = spoken.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return spoken.substr(first, spoken.find_last_not_of(' ') - first + 1);
}

// An asset whose name begins with "digit" reads as the rest of its name, so "digit7" gives "7";
// any asset missing from the table stops on the assert, and gives an empty reading when assertions
// are compiled out.
std::string SpokenWords::pictureReading(const char *asset)
{
    static constexpr struct {
        const char *asset;
        const char *reading;
    } Readings[] = {
        {"signPlus", "たす"},
        {"signMinus", "ひく"},
        {"signTimes", "かける"},
        {"signDivide", "わる"},
        {"signEquals", "は"},
        {"markCorrect", "せいかい"},
        {"markWrong", "まちがい"},
        {"nextBanner", "つぎのけいさんをしましょう"},
        {"introStage", "計算力を高めたい人のために"},
        {"introBall", "ボール"},
    };
    constexpr char DigitPrefix[] = "digit";
    if (std::strncmp(asset, DigitPrefix, sizeof DigitPrefix - 1) == 0)
        return asset + sizeof DigitPrefix - 1;
    for (const auto &entry : Readings) {
        if (std::strcmp(asset, entry.asset) == 0)
            return entry.reading;
    }
    assert(!"picture without a reading");
    return {};
}

SpokenWords::Description SpokenWords::of(Control control, int index)
{
    // A control with no layout row reads from an empty content string.
    const ControlRow *row = Layout::row(control, index);
    const std::string content = row ? row->content : "";
    switch (control) {
    // Keys are named by the number they stand for, whatever width their caption's digits have.
    case Control::AnswerKey:
        return {std::to_string(index), "こたえ", {}};
    case Control::TensKey:
        return {std::to_string(index), "10のくらい", {}};
    case Control::OnesKey:
        return {std::to_string(index), "1のくらい", {}};
    case Control::NextProblemButton:
    case Control::OperationButton:
        return {spokenCaption(content), {}, {}};
    case Control::BackButton:
        return {spokenCaption(content), "メニューにもどる", {}};
    case Control::TestButton:
        return {spokenCaption(content), "テストをはじめる", {}};
    // Controls whose caption the drill changes keep that caption in their name; a fixed name
    // would hide the count. Their description says what the number means.
    case Control::FixedOperandButton:
        // The name stays empty so the changing caption names the button; only onPage adds the
        // counted word.
        return {{}, "れんしゅうするかず", {}};
    case Control::CorrectCount:
        return {{}, "せいかいのかず", countedWord(control)};
    case Control::WrongCount:
        return {{}, "まちがいのかず", countedWord(control)};
    case Control::Score:
        return {{}, "とくてん", countedWord(control)};
    case Control::Countdown:
        return {{}, "のこりびょう", countedWord(control)};
    case Control::Heading:
    case Control::TensHeading:
    case Control::OnesHeading:
        return {spokenCaption(content), {}, {}};
    case Control::Banner:
    case Control::FirstOnesAndSigns:
    case Control::SecondOperand:
    case Control::RevealedTens:
    case Control::RevealedOnes:
    case Control::FirstTens:
    case Control::IntroStage:
    case Control::IntroBall:
        // These read the picture named by the row's content, so a missing row reaches the assert
        // in pictureReading.
        return {pictureReading(content.c_str()), {}, {}};
    }
    // Reached only for a value outside the listed controls.
    return {};
}

SpokenWords::Description SpokenWords::onPage(Control control, int index)
{
    // Every control but the keys and the R button keeps exactly what of() gives it.
    Description words = of(control, index);
    switch (control) {
    case Control::AnswerKey:
    case Control::TensKey:
    case Control::OnesKey:
        return {words.name + ' ' + words.description, {}, {}};
    case Control::FixedOperandButton:
        return {{}, {}, countedWord(control)};
    default:
        return words;
    }
}

// Score with "5" becomes "とくてん 5", while a rank title such as "名人" is not a bare number and stays
// as it is; the R button always gets its word, so "R" becomes "れんしゅうするかず R"; a control with no
// counted word keeps its caption.
std::string SpokenWords::nameWithCaption(Control control, const std::string &caption)
{
    const std::string counts = countedWord(control);
    if (!counts.empty() && (isBareNumber(caption) || control == Control::FixedOperandButton))
        return counts + ' ' + caption;
    return caption;
}
