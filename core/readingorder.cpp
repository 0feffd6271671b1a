// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What follows for a listener from the layout table: the order in which a screen reader meets the
// controls, and which pictures hide which.
#include "layout.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using C = Control;

// How the members of a part of the window are read.
enum class Reading {
    InLines, // line by line from the top, left to right within a line
    AsListed // in the order the part lists its roles, each role's members by index
};

// Members first..last of a role; last -1 for through the role's last member.
struct Members {
    Control role;
    int first = 0;
    int last = -1;
};

struct Part {
    Reading reading;
    std::vector<Members> members;
};

constexpr int Marks = Symbol::CorrectMark;

// The window's parts, in the order a listener needs them. Read purely by place, the score column
// would fall between the rows of keys and the two digit pads would be read row by row across
// both pads, while Tab goes pad by pad.
const std::array<Part, 9> &parts()
{
    static const std::array<Part, 9> list{{
        {Reading::AsListed, {{C::Banner}, {C::IntroStage}, {C::Countdown}}},
        {Reading::InLines, {{C::FirstTens}, {C::FirstOnesAndSigns, 0, Marks - 1},
                            {C::FirstOnesAndSigns, Symbol::WrongMark + 1}, {C::SecondOperand}}},
        {Reading::InLines, {{C::Heading, 0, 0}, {C::RevealedTens}, {C::RevealedOnes},
                            {C::FirstOnesAndSigns, Symbol::CorrectMark, Symbol::WrongMark}}},
        {Reading::AsListed, {{C::OperationButton}}},
        {Reading::InLines, {{C::AnswerKey}}},
        {Reading::InLines, {{C::TensHeading}, {C::TensKey}}},
        {Reading::InLines, {{C::OnesHeading}, {C::OnesKey}}},
        {Reading::AsListed, {{C::Heading, 1, 1}, {C::CorrectCount}, {C::Heading, 2, 2}, {C::WrongCount},
                             {C::Heading, 3, 3}, {C::Score}}},
        {Reading::AsListed, {{C::NextProblemButton}, {C::TestButton}, {C::BackButton}, {C::FixedOperandButton}}},
    }};
    return list;
}

// Line by line: a member joins the line of the one above it when its top lies less than a third
// of the smaller height below that line's first member, as the signs of a problem sit a little
// lower than its digits while rows of keys lie a whole key apart.
void appendInLines(std::vector<const ControlRow *> members, std::vector<const ControlRow *> &order)
{
    std::stable_sort(members.begin(), members.end(), [](const ControlRow *a, const ControlRow *b) {
        return a->top != b->top ? a->top < b->top : a->left < b->left;
    });
    std::vector<std::vector<const ControlRow *>> lines;
    for (const ControlRow *row : members) {
        const ControlRow *anchor = lines.empty() ? nullptr : lines.back().front();
        if (!anchor || row->top - anchor->top >= std::min(row->height, anchor->height) / 3)
            lines.emplace_back();
        lines.back().push_back(row);
    }
    for (auto &line : lines) {
        std::stable_sort(line.begin(), line.end(), [](const ControlRow *a, const ControlRow *b) {
            return a->left != b->left ? a->left < b->left : a->top < b->top;
        });
        order.insert(order.end(), line.begin(), line.end());
    }
}

std::vector<const ControlRow *> computeReadingOrder()
{
    std::vector<const ControlRow *> order;
    for (const Part &part : parts()) {
        std::vector<const ControlRow *> members;
        for (const Members &m : part.members) {
            const int last = m.last < 0 ? Layout::memberCount(m.role) - 1 : m.last;
            for (int index = m.first; index <= last; ++index)
                members.push_back(Layout::row(m.role, index));
        }
        if (part.reading == Reading::InLines)
            appendInLines(std::move(members), order);
        else
            order.insert(order.end(), members.begin(), members.end());
    }
    // The stage's contents after everything else, as they follow the stage itself.
    for (const ControlRow &row : Layout::rows()) {
        if (Layout::isInsideStage(row.control))
            order.push_back(&row);
    }
    return order;
}

bool hidesMostOf(const ControlRow &above, const ControlRow &below)
{
    const int width = std::min(above.left + above.width, below.left + below.width) - std::max(above.left, below.left);
    const int height = std::min(above.top + above.height, below.top + below.height) - std::max(above.top, below.top);
    if (width <= 0 || height <= 0)
        return false;
    return std::int64_t(width) * height * 10 >= std::int64_t(below.width) * below.height * 9;
}

} // namespace

std::span<const ControlRow *const> Layout::readingOrder()
{
    static const std::vector<const ControlRow *> order = computeReadingOrder();
    return order;
}

std::span<const ControlRow *const> Layout::hiddenBy(const ControlRow &row)
{
    static const std::vector<std::vector<const ControlRow *>> table = [] {
        std::vector<std::vector<const ControlRow *>> hiders(Layout::rows().size());
        const auto stacking = Layout::stackingOrder();
        for (std::size_t i = 0; i < stacking.size(); ++i) {
            const ControlRow &below = *stacking[i];
            if (below.style->kind != ControlKind::PictureBox)
                continue;
            for (std::size_t j = i + 1; j < stacking.size(); ++j) {
                const ControlRow &above = *stacking[j];
                if (above.style->kind == ControlKind::PictureBox
                    && Layout::isInsideStage(above.control) == Layout::isInsideStage(below.control)
                    && hidesMostOf(above, below))
                    hiders[std::size_t(Layout::rowNumber(below))].push_back(&above);
            }
        }
        return hiders;
    }();
    return table[std::size_t(rowNumber(row))];
}
