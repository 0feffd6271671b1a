// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class Board;

// What the board shows, read the way a child would say it. Empty texts for what is not shown.
struct BoardReading {
    explicit BoardReading(const Board &board);

    std::string problem;     // "7 たす 5 は"
    std::string mark;        // the mark the learner sees: the cross lies over the ring
    std::string rightAnswer; // the revealed right answer, "12"
    bool scoreShown = false;
    std::string correct, wrong, score; // the captions of the three score labels, where shown
    bool countdownShown = false;
    std::string countdown;
    bool testButtonShown = false;
    std::string selector;
};

// What a screen reader should say, unasked, after a press or tick changed the board from `before`
// to `after`: the problem when one is posed, the mark with the right answer and the score after an
// answer, the start and end of the test. `posesProblem` for the presses that always pose a problem,
// which must be heard even when it reads like the previous one. Empty when nothing worth saying
// changed.
std::string narration(const BoardReading &before, const BoardReading &after, bool posesProblem);
