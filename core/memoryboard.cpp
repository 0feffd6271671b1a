// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "memoryboard.h"

#include "layout.h"

// Each member of each role starts shown, and each role's list is as long as its member count in
// the layout. Only member 0 of roles that are not picture boxes sets the caption, so a picture
// box's content never becomes a caption and its caption stays empty.
MemoryBoard::MemoryBoard()
{
    for (int c = 0; c < ControlCount; ++c)
        m_shown[c].assign(std::size_t(Layout::memberCount(Control(c))), true);
    for (const ControlRow &row : Layout::rows()) {
        if (row.index == 0 && row.style->kind != ControlKind::PictureBox)
            m_captions[int(row.control)] = row.content;
    }
}

void MemoryBoard::setShown(Control control, int index, bool shown)
{
    auto &members = m_shown[int(control)];
    // An index outside the role, or a state it already has, is ignored without calling changed.
    if (index < 0 || std::size_t(index) >= members.size() || members[std::size_t(index)] == shown)
        return;
    members[std::size_t(index)] = shown;
    if (changed)
        changed(control, index);
}

bool MemoryBoard::isShown(Control control, int index) const
{
    const auto &members = m_shown[int(control)];
    return index >= 0 && std::size_t(index) < members.size() && members[std::size_t(index)];
}

void MemoryBoard::setCaption(Control control, const std::string &utf8)
{
    if (m_captions[int(control)] == utf8)
        return;
    m_captions[int(control)] = utf8;
    // A caption belongs to the whole role, so it is reported as member 0.
    if (changed)
        changed(control, 0);
}

std::string MemoryBoard::caption(Control control) const
{
    return m_captions[int(control)];
}
