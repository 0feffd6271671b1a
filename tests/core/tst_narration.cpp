// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told after a press or a second of the countdown: the problem posed,
// the mark with the right answer and the score, the test button appearing, the test's start and
// end, the selector.

#include "check.h"
#include "play.h"

namespace {

std::string times(int n, const std::string &words)
{
    std::string script;
    for (int i = 0; i < n; ++i)
        script += " " + words;
    return script;
}

const std::string TwentyOne = "choose 1+1" + times(21, "key 2 next 1+1");

} // namespace

// `setup` is played first; `step` is the press (or seconds) whose words are checked. Catches a
// problem read with the wrong sign word or without its tens digit, a next problem left unsaid
// when it reads like the one before, a mark or count said for a press that changed nothing the
// learner sees, a score said before the press changed it, a title said while the score is off the
// board, and a restart of the test heard as nothing.
TEST(narration)
{
    struct Case {
        const char *name;
        std::string setup;
        std::string step;
        const char *said;
    };
    const Case Cases[] = {
        {"addition posed", "", "choose 7+5", "7 たす 5 は"},
        {"subtraction posed", "", "choose 13-6", "13 ひく 6 は"},
        {"multiplication posed", "", "choose 9x9", "9 かける 9 は"},
        {"division posed", "", "choose 56/7", "56 わる 7 は"},
        {"the same problem again", "choose 7+5 key 12", "next 7+5", "7 たす 5 は"},
        {"a right answer", "choose 7+5", "key 12", "せいかい。こたえは 12。せいかい 1、まちがい 0、とくてん 100"},
        {"a wrong answer", "choose 7+5", "key 3", "まちがい。こたえは 12。せいかい 0、まちがい 1、とくてん 0"},
        {"a right two-digit answer", "choose 9x9 tens 8", "ones 1", "せいかい。こたえは 81。せいかい 1、まちがい 0、とくてん 100"},
        {"a wrong two-digit answer", "choose 3x2", "ones 7", "まちがい。こたえは 6。せいかい 0、まちがい 1、とくてん 0"},
        {"the tens key alone", "choose 9x9", "tens 8", ""},
        {"a second right press, not counted", "choose 7+5 key 12", "key 12", ""},
        {"a right press under the cross, not counted", "choose 7+5 key 3", "key 12", ""},
        {"a wrong press over the ring, not counted", "choose 7+5 key 12", "key 3",
         "まちがい。こたえは 12。せいかい 1、まちがい 0、とくてん 100"},
        {"a second right press that counts", "choose 1+1 next 1+1 menu choose 1+1 key 2", "key 2",
         "せいかい。こたえは 2。せいかい 2、まちがい 0、とくてん 100"},
        {"a second wrong press that counts", "choose 1+1 next 1+1 menu choose 1+1 key 0", "key 0",
         "まちがい。こたえは 2。せいかい 0、まちがい 2、とくてん 0"},
        {"back to the menu", "choose 7+5 key 12", "menu", ""},
        {"the selector", "", "selector", "れんしゅうするかず 1"},
        {"the selector back at R", times(9, "selector"), "selector", "れんしゅうするかず R"},
        {"the test button appears", TwentyOne.substr(0, TwentyOne.size() - 9), "next 1+1", "1 たす 1 は。テストが できます"},
        {"the test starts", TwentyOne, "test", "テスト。30びょう"},
        {"the test starts with a fixed operand", TwentyOne + " selector selector", "test", "テスト。30びょう"},
        {"a second of the countdown", TwentyOne + " test", "seconds 1", ""},
        {"the thirtieth second", TwentyOne + " test seconds 29", "seconds 1", ""},
        {"the end", TwentyOne + " test key 2 next 1+1 key 2 seconds 30", "seconds 1", "テスト おわり。８級"},
        {"the end with nothing right", TwentyOne + " test seconds 30", "seconds 1", "テスト おわり。９級"},
        {"the end in the menu: no title", TwentyOne + " test key 2 menu seconds 30", "seconds 1", "テスト おわり"},
        {"a restart during the test", TwentyOne + " test seconds 5" + times(21, "key 2 next 1+1"), "test",
         "テスト。30びょう"},
        {"the first answer after the end", TwentyOne + " test key 2 seconds 31 next 1+1", "key 0",
         "まちがい。こたえは 2。せいかい 0、まちがい 1、とくてん 0"},
    };
    for (const Case &c : Cases) {
        ROW(c.name);
        TestSession s;
        play(s, c.setup);
        CHECK_EQ(play(s, c.step), c.said);
    }
}
