// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "board.h"

#include "layout.h"
#include "spokenwords.h"

// Every member of every control starts shown, and each control's index-0 row that is not a picture
// box supplies its starting caption and marks the control as captioned.
Board::Board()
{
    for (int c = 0; c < ControlCount; ++c)
        m_shown[c].assign(std::size_t(Layout::memberCount(Control(c))), true);
    for (const ControlRow &row : Layout::rows()) {
        if (row.index == 0 && row.style->kind != ControlKind::PictureBox) {
            m_captions[int(row.control)] = row.content;
            m_captioned[int(row.control)] = true;
            // A control counts as one whose spoken name depends on its caption when the trial
            // caption "1" comes back from nameWithCaption changed; otherwise report passes the
            // caption itself as the spoken text.
            m_counts[int(row.control)] = SpokenWords::nameWithCaption(row.control, "1") != "1";
        }
    }
}

void Board::setShown(Control control, int index, bool shown)
{
    auto &members = m_shown[int(control)];
    // Out-of-range indexes and unchanged values return early, so report fires only on a real
    // change.
    if (index < 0 || std::size_t(index) >= members.size() || members[std::size_t(index)] == shown)
        return;
    members[std::size_t(index)] = shown;
    report(control, index);
}

bool Board::isShown(Control control, int index) const
{
    const auto &members = m_shown[int(control)];
    return index >= 0 && std::size_t(index) < members.size() && members[std::size_t(index)];
}

void Board::setCaption(Control control, const std::string &utf8)
{
    if (m_captions[int(control)] == utf8)
        return;
    m_captions[int(control)] = utf8;
    report(control, 0);
}

const std::string &Board::caption(Control control) const
{
    return m_captions[int(control)];
}

// Without a changed callback nothing is sent; members other than index 0 and uncaptioned controls
// are reported with empty texts.
void Board::report(Control control, int index)
{
    if (!changed)
        return;
    if (index != 0 || !m_captioned[int(control)]) {
        changed({control, index, isShown(control, index), {}, {}});
        return;
    }
    const std::string &text = m_captions[int(control)];
    if (!m_counts[int(control)]) {
        changed({control, index, isShown(control, index), text, text});
        return;
    }
    // Only controls that passed the trial in the constructor pay for building a spoken name here.
    m_spokenName = SpokenWords::nameWithCaption(control, text);
    changed({control, index, isShown(control, index), text, m_spokenName});
}
