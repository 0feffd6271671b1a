// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "layoutjson.h"

#include "layout.h"
#include "spokenwords.h"

namespace {

// JSON, written by hand: the table holds only numbers, booleans and short UTF-8 texts.
class Json
{
public:
    // Appends text as it is; the caller opens and closes every bracket itself and must keep them
    // balanced.
    Json &raw(const char *text)
    {
        m_text += text;
        return *this;
    }
    // A comma goes before the key unless the text is empty or the key opens an object or array, so
    // "{" then key("face") gives {"face": while a key after a closed array, as "stacking" after
    // "rows", gets one.
    Json &key(const char *name)
    {
        if (!m_text.empty() && m_text.back() != '{' && m_text.back() != '[')
            m_text += ',';
        m_text += '"';
        m_text += name;
        m_text += "\":";
        return *this;
    }
    // A backslash goes before each double quote and backslash; every other byte, UTF-8 sequences
    // included, is copied as it is.
    Json &value(const std::string &text)
    {
        m_text += '"';
        for (char c : text) {
            if (c == '"' || c == '\\')
                m_text += '\\';
            m_text += c;
        }
        m_text += '"';
        return *this;
    }
    // Without this overload a const char * such as row.content would convert to bool ahead of
    // std::string and be written as true.
    Json &value(const char *text) { return value(std::string(text)); }
    Json &value(int number)
    {
        m_text += std::to_string(number);
        return *this;
    }
    // Rounds to the nearest tenth and drops a zero tenth: 20.4 gives 204 tenths, written "20" then
    // ".4"; 12.0 gives 120 and is written "12".
    Json &value(double number)
    {
        // Point sizes have one decimal at most: 20.4.
        const int tenths = int(number * 10 + 0.5);
        m_text += std::to_string(tenths / 10);
        if (tenths % 10)
            m_text += '.' + std::to_string(tenths % 10);
        return *this;
    }
    Json &value(bool flag)
    {
        m_text += flag ? "true" : "false";
        return *this;
    }
    // Called before every array element, the first included; the first one follows "[" and so gets
    // no comma.
    Json &separator()
    {
        if (m_text.back() != '[')
            m_text += ',';
        return *this;
    }
    const std::string &text() const { return m_text; }

private:
    std::string m_text;
};

// A colour: fixed ones as #rrggbb, the platform's by the role they play there.
std::string colourName(const Colour &colour)
{
    // The platform's colours are named by role and carry no rgb.
    switch (colour.source) {
    case Colour::SystemButtonText:
        return "buttonText";
    case Colour::SystemWindowBackground:
        return "windowBackground";
    case Colour::Fixed:
        break;
    }
    // Six hex digits, four bits each from bit 20 down: rgb 0x1A2B3C becomes "#1a2b3c"; bits above
    // the 24th are not written.
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text = "#";
    for (int shift = 20; shift >= 0; shift -= 4)
        text += Hex[(colour.rgb >> shift) & 0xF];
    return text;
}

// An empty name for a value outside the three kinds.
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

// One object holding the window's constants, then "rows" in table order, then "stacking" and
// "reading". The last two, like each row's "hiddenBy", give row positions in "rows", not controls.
std::string Layout::json()
{
    Json json;
    json.raw("{");
    json.key("face").value(Layout::FaceName);
    json.key("faceEnglish").value(Layout::FaceEnglishName);
    json.key("title").value(Layout::WindowTitle);
    json.key("applicationName").value(Layout::ApplicationName);
    json.key("clientWidth").value(Layout::ClientWidth);
    json.key("clientHeight").value(Layout::ClientHeight);
    json.key("twipsPerPixel").value(Layout::TwipsPerPixelAt96Dpi);
    json.key("introTimerMs").value(Layout::IntroTimerMs);
    json.key("countdownTimerMs").value(Layout::CountdownTimerMs);
    json.key("rows").raw("[");
    const auto rows = Layout::rows();
    for (const ControlRow &row : rows) {
        const ControlStyle &style = *row.style;
        const SpokenWords::Description words = SpokenWords::onPage(row.control, row.index);
        json.separator().raw("{");
        // The control is written as its enum number; "role", "historical" and "member" carry its
        // names.
        json.key("control").value(int(row.control));
        json.key("index").value(row.index);
        json.key("role").value(roleName(row.control));
        json.key("historical").value(historicalName(row.control));
        json.key("member").value(memberName(row.control, row.index));
        json.key("kind").value(kindName(style.kind));
        json.key("left").value(row.left);
        json.key("top").value(row.top);
        json.key("width").value(row.width);
        json.key("height").value(row.height);
        json.key("tabIndex").value(row.tabIndex);
        json.key("content").value(row.content);
        json.key("insideStage").value(Layout::isInsideStage(row.control));
        // Through the double overload, so 20.4 is written as 20.4 and 0 as 0.
        json.key("pointSize").value(style.pointSize);
        json.key("bold").value(style.bold);
        json.key("text").value(colourName(style.text));
        json.key("background").value(colourName(style.background));
        json.key("centred").value(style.alignment == Alignment::Centre);
        json.key("sunkenFrame").value(style.sunkenFrame);
        json.key("name").value(words.name);
        json.key("description").value(words.description);
        json.key("counts").value(words.counts);
        json.key("hiddenBy").raw("[");
        // Positions in "rows" of the pictures that hide this row; most rows get an empty array.
        for (const ControlRow *above : Layout::hiddenBy(row))
            json.separator().value(Layout::rowNumber(*above));
        json.raw("]");
        json.raw("}");
    }
    json.raw("]");
    // Stacking, lowest first, as positions in `rows`.
    json.key("stacking").raw("[");
    for (const ControlRow *row : Layout::stackingOrder())
        json.separator().value(Layout::rowNumber(*row));
    json.raw("]");
    // The order a screen reader meets the rows in, as positions in `rows`.
    json.key("reading").raw("[");
    for (const ControlRow *row : Layout::readingOrder())
        json.separator().value(Layout::rowNumber(*row));
    // Closes the "reading" array and then the outer object.
    json.raw("]}");
    return json.text();
}
