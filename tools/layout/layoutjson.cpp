// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the layout table as JSON, for the scripts that drive the window from outside (they find
// each control where the program itself puts it):
//   {"client": {...}, "rows": [{"role": "AnswerKey", "historical": "...", "index": 0,
//                               "kind": "button", "left": 3120, ..., "background": "#FFFFC0",
//                               "content": "0"}, ...]}
// Positions and sizes are in twips (15 to a pixel at 96 dpi).

#include "layout.h"

#include <cstdio>
#include <string>

namespace {

std::string quoted(const std::string &text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

// "#RRGGBB" for a fixed colour, or the name of the platform's colour it takes.
std::string colourName(const Colour &colour)
{
    switch (colour.source) {
    case Colour::SystemButtonText:
        return "buttonText";
    case Colour::SystemWindowBackground:
        return "windowBackground";
    case Colour::Fixed:
        break;
    }
    char rgb[8];
    std::snprintf(rgb, sizeof rgb, "#%06X", unsigned(colour.rgb));
    return rgb;
}

const char *kindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Button:
        return "button";
    case ControlKind::Label:
        return "label";
    case ControlKind::PictureBox:
        return "picture";
    }
    return "";
}

} // namespace

int main()
{
    std::printf("{\"client\": {\"width\": %d, \"height\": %d, \"twipsPerPixel\": %d, \"title\": %s},\n",
                Layout::ClientWidth, Layout::ClientHeight, Layout::TwipsPerPixelAt96Dpi,
                quoted(Layout::WindowTitle).c_str());
    std::printf(" \"rows\": [\n");
    const auto rows = Layout::rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ControlRow &row = rows[i];
        std::printf("  {\"role\": %s, \"historical\": %s, \"index\": %d, \"kind\": \"%s\", \"left\": %d, "
                    "\"top\": %d, \"width\": %d, \"height\": %d, \"tabIndex\": %d, \"insideStage\": %s, "
                    "\"background\": \"%s\", \"content\": %s}%s\n",
                    quoted(roleName(row.control)).c_str(), quoted(historicalName(row.control)).c_str(),
                    row.index, kindName(row.style->kind), row.left, row.top, row.width, row.height,
                    row.tabIndex, Layout::isInsideStage(row.control) ? "true" : "false",
                    colourName(row.style->background).c_str(), quoted(row.content).c_str(), i + 1 < rows.size() ? "," : "");
    }
    std::printf(" ]}\n");
    return 0;
}
