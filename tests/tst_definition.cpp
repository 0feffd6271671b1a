// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every control of the window against a transcription of the layout made by hand: position and
// size in twips, container, caption character for character, font, text and background colour,
// frame, picture, and the tab index that orders focus and stacking. A one-twip slip in any of the
// 133 rows fails here, in the widgets at 96 dpi and, to the twip, in the definition they are built
// from.

#include "testsupport.h"

#include "layout.h"
#include "picturebox.h"
#include "pictures.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <algorithm>

namespace {

using C = Control;

// Checks the window against ExpectedRows, a hand-kept table with one Expected per control, built
// through the key, text and box shorthands. The table is walked three ways. As a whole, it must
// name exactly the members the form reports. Row by row, as data-driven cases, each case compares
// one widget's parent, pixel geometry, caption, font, colours, frame and picture, and its twips in
// Layout::rows(). Sorted by tab index, it gives the expected child stacking order and focus chain.
// One ScriptedWindow, created in initTestCase with its intro timer stopped, serves every slot, and
// no slot presses anything, so each sees the window as created.
constexpr QRgb White = 0xFFFFFF;
constexpr QRgb Black = 0x000000; // the system's button text in the usual scheme

// One transcribed row: control and index together name a single widget, and the same pair is
// looked up in Layout::rows() so the twips are checked against the definition as well as against
// the widget.
struct Expected {
    Control control;
    int index;
    int left, top, width, height; // twips, from the container's inner area
    // Each tab value from 0 to 132 appears once in the table, so sorting rows by it gives a single
    // order with no ties.
    int tab;
    const char *caption; // text of a button or label, picture of a picture box
    double points;       // 0: no text
    bool bold;
    // For picture boxes these stay at Black on White only to fill the row; everyRow never reads
    // them for a PictureBox.
    QRgb text, background;
};

// Shorthands for the kinds of row.
constexpr Expected key(Control c, int i, int l, int t, int w, int h, int tab, const char *caption,
                       double pt, bool bold, QRgb face)
{
    // Every button row takes Black as its caption colour, so a key row only names its face, which
    // everyRow checks both in the palette and in grabbed pixels.
    return {c, i, l, t, w, h, tab, caption, pt, bold, Black, face};
}
constexpr Expected text(Control c, int i, int l, int t, int w, int h, int tab, const char *caption,
                        double pt, bool bold, QRgb colour, QRgb background = White)
{
    // Every label row in the table ends up on White, whether by this default or by passing it;
    // only the text colour varies.
    return {c, i, l, t, w, h, tab, caption, pt, bold, colour, background};
}
constexpr Expected box(Control c, int i, int l, int t, int w, int h, int tab, const char *picture)
{
    // A picture box has no caption or font, so points is 0 and bold is false, and the caption
    // field carries the name handed to Pictures::get.
    return {c, i, l, t, w, h, tab, picture, 0, false, Black, White};
}

// Order in the array does not matter: everyControlIsTranscribed sorts names, and the stacking test
// sorts by tab. A control listed twice would make the transcribed list longer than the window's
// and fail that comparison. The address of each row is handed to everyRow as its data.
const Expected ExpectedRows[] = {
    // The answer keys, pale yellow, 18 pt.
    key(C::AnswerKey, 0, 3120, 3000, 615, 615, 35, "0", 18, false, 0xFFFFC0),
    key(C::AnswerKey, 1, 3840, 3000, 615, 615, 36, "１", 18, false, 0xFFFFC0),
    key(C::AnswerKey, 2, 4560, 3000, 615, 615, 37, "２", 18, false, 0xFFFFC0),
    key(C::AnswerKey, 3, 5280, 3000, 615, 615, 38, "３", 18, false, 0xFFFFC0),
    key(C::AnswerKey, 4, 6000, 3000, 615, 615, 39, "４", 18, false, 0xFFFFC0),
    key(C::AnswerKey, 5, 6720, 3000, 615, 615, 40, "５", 18, false, 0xFFFFC0),
    key(C::AnswerKey, 6, 3840, 3720, 615, 615, 41, "６", 18, false, 0xFFFFC0),
    key(C::AnswerKey, 7, 4560, 3720, 615, 615, 42, "７", 18, false, 0xFFFFC0),
    key(C::AnswerKey, 8, 5280, 3720, 615, 615, 43, "８", 18, false, 0xFFFFC0),
    key(C::AnswerKey, 9, 6000, 3720, 615, 615, 44, "９", 18, false, 0xFFFFC0),
    key(C::AnswerKey, 10, 6720, 3720, 615, 615, 45, "10", 18, false, 0xFFFFC0),
    key(C::AnswerKey, 11, 3840, 4440, 615, 615, 46, "11", 18, false, 0xFFFFC0),
    key(C::AnswerKey, 12, 4560, 4440, 615, 615, 47, "12", 18, false, 0xFFFFC0),
    key(C::AnswerKey, 13, 5280, 4440, 615, 615, 48, "13", 18, false, 0xFFFFC0),
    key(C::AnswerKey, 14, 6000, 4440, 615, 615, 49, "14", 18, false, 0xFFFFC0),
    key(C::AnswerKey, 15, 6720, 4440, 615, 615, 50, "15", 18, false, 0xFFFFC0),
    key(C::AnswerKey, 16, 3840, 5160, 615, 615, 51, "16", 18, false, 0xFFFFC0),
    key(C::AnswerKey, 17, 4560, 5160, 615, 615, 52, "17", 18, false, 0xFFFFC0),
    key(C::AnswerKey, 18, 5280, 5160, 615, 615, 53, "18", 18, false, 0xFFFFC0),
    key(C::AnswerKey, 19, 6000, 5160, 615, 615, 54, "19", 18, false, 0xFFFFC0),
    key(C::AnswerKey, 20, 6720, 5160, 615, 615, 55, "20", 18, false, 0xFFFFC0),

    // The tens pad, light orange, and the ones pad, light violet: 18 pt bold.
    key(C::TensKey, 0, 3360, 5280, 1815, 615, 93, "0", 18, true, 0xFFC080),
    key(C::TensKey, 1, 3360, 3480, 615, 615, 94, "1", 18, true, 0xFFC080),
    key(C::TensKey, 2, 3360, 4080, 615, 615, 95, "2", 18, true, 0xFFC080),
    key(C::TensKey, 3, 3360, 4680, 615, 615, 96, "3", 18, true, 0xFFC080),
    key(C::TensKey, 4, 3960, 3480, 615, 615, 97, "4", 18, true, 0xFFC080),
    key(C::TensKey, 5, 3960, 4080, 615, 615, 98, "5", 18, true, 0xFFC080),
    key(C::TensKey, 6, 3960, 4680, 615, 615, 99, "6", 18, true, 0xFFC080),
    key(C::TensKey, 7, 4560, 3480, 615, 615, 100, "7", 18, true, 0xFFC080),
    key(C::TensKey, 8, 4560, 4080, 615, 615, 101, "8", 18, true, 0xFFC080),
    key(C::TensKey, 9, 4560, 4680, 615, 615, 102, "9", 18, true, 0xFFC080),
    key(C::OnesKey, 0, 5280, 5280, 1815, 615, 103, "0", 18, true, 0xC0C0FF),
    key(C::OnesKey, 1, 5280, 3480, 615, 615, 104, "1", 18, true, 0xC0C0FF),
    key(C::OnesKey, 2, 5280, 4080, 615, 615, 105, "2", 18, true, 0xC0C0FF),
    key(C::OnesKey, 3, 5280, 4680, 615, 615, 106, "3", 18, true, 0xC0C0FF),
    key(C::OnesKey, 4, 5880, 3480, 615, 615, 107, "4", 18, true, 0xC0C0FF),
    key(C::OnesKey, 5, 5880, 4080, 615, 615, 108, "5", 18, true, 0xC0C0FF),
    key(C::OnesKey, 6, 5880, 4680, 615, 615, 109, "6", 18, true, 0xC0C0FF),
    key(C::OnesKey, 7, 6480, 3480, 615, 615, 110, "7", 18, true, 0xC0C0FF),
    key(C::OnesKey, 8, 6480, 4080, 615, 615, 111, "8", 18, true, 0xC0C0FF),
    key(C::OnesKey, 9, 6480, 4680, 615, 615, 112, "9", 18, true, 0xC0C0FF),

    // The menu and the next-problem buttons, 20.4 pt, one colour per operation.
    key(C::OperationButton, 0, 2280, 1200, 5655, 855, 85, "た\u3000\u3000し\u3000\u3000算", 20.4, false, 0xFFE0C0),
    key(C::OperationButton, 1, 2280, 2520, 5655, 855, 86, "ひ\u3000\u3000き\u3000\u3000算", 20.4, false, 0xC0FFC0),
    key(C::OperationButton, 2, 2280, 3840, 5655, 855, 87, "か\u3000\u3000け\u3000\u3000算", 20.4, false, 0xC0C0FF),
    key(C::OperationButton, 3, 2280, 5040, 5655, 855, 88, "わ\u3000\u3000り\u3000\u3000算", 20.4, false, 0xFFC0FF),
    key(C::NextProblemButton, 0, 1080, 5880, 8055, 615, 56, "つぎのもんだい", 20.4, false, 0xFFE0C0),
    key(C::NextProblemButton, 1, 1080, 5880, 8055, 615, 92, "つぎのもんだい", 20.4, false, 0xC0FFC0),
    key(C::NextProblemButton, 2, 1080, 5880, 8055, 615, 115, "つぎのもんだい", 20.4, false, 0xC0C0FF),
    key(C::NextProblemButton, 3, 1080, 5880, 8055, 615, 116, "つぎのもんだい", 20.4, false, 0xFFC0FF),

    // Small buttons, 9 pt bold. The selector is created empty; the load handler writes "R".
    key(C::BackButton, 0, 240, 5880, 735, 615, 89, " \uFF0B\uFF0D\u3000\u00D7\u00F7", 9, true, 0xFFC080),
    key(C::FixedOperandButton, 0, 9840, 120, 255, 255, 90, "R", 9, true, 0xC0C0FF),
    key(C::TestButton, 0, 9240, 5880, 855, 615, 131, "テスト", 9, true, 0xFFFF00),

    text(C::Heading, 0, 7800, 360, 1575, 615, 57, "こたえ", 26.4, false, 0x0000C0),
    text(C::Heading, 1, 120, 3240, 1455, 495, 60, "せいかい", 18, false, 0x0000C0),
    text(C::Heading, 2, 120, 4560, 1455, 495, 61, "まちがい", 18, false, 0x0000C0),
    text(C::Heading, 3, 1680, 3840, 1335, 495, 62, "とくてん", 18, true, 0xFF8080),
    text(C::CorrectCount, 0, 360, 3720, 975, 735, 58, "", 27.6, false, Black),
    text(C::WrongCount, 0, 360, 5040, 975, 735, 59, "", 27.6, false, Black),
    text(C::Score, 0, 1560, 4440, 1815, 975, 63, "", 36, false, 0xFF0000),
    text(C::TensHeading, 0, 3600, 3000, 1455, 495, 113, "10のくらい", 14.4, true, Black),
    text(C::OnesHeading, 0, 5520, 2880, 1455, 615, 114, "1のくらい", 14.4, true, Black),
    // On the system's window background, which is white in the usual scheme.
    text(C::Countdown, 0, 360, 360, 975, 615, 132, "", 21.6, true, 0xFF0000, White),

    box(C::Banner, 0, 1320, 0, 6495, 1095, 117, "nextBanner"),

    box(C::FirstOnesAndSigns, 0, 1440, 1200, 1455, 1695, 0, "digit0"),
    box(C::FirstOnesAndSigns, 1, 1440, 1200, 1455, 1695, 1, "digit1"),
    box(C::FirstOnesAndSigns, 2, 1440, 1200, 1455, 1695, 2, "digit2"),
    box(C::FirstOnesAndSigns, 3, 1440, 1200, 1455, 1695, 3, "digit3"),
    box(C::FirstOnesAndSigns, 4, 1560, 1200, 1455, 1695, 4, "digit4"),
    box(C::FirstOnesAndSigns, 5, 1440, 1200, 1455, 1695, 5, "digit5"),
    box(C::FirstOnesAndSigns, 6, 1560, 1200, 1455, 1695, 6, "digit6"),
    box(C::FirstOnesAndSigns, 7, 1440, 1200, 1455, 1695, 7, "digit7"),
    box(C::FirstOnesAndSigns, 8, 1440, 1200, 1455, 1695, 8, "digit8"),
    box(C::FirstOnesAndSigns, 9, 1440, 1200, 1455, 1695, 9, "digit9"),
    box(C::FirstOnesAndSigns, 10, 2880, 1200, 1455, 1695, 10, "signPlus"),
    box(C::FirstOnesAndSigns, 11, 5760, 1200, 1335, 1695, 11, "signEquals"),
    box(C::FirstOnesAndSigns, 12, 7320, 3240, 2655, 2535, 12, "markCorrect"),
    box(C::FirstOnesAndSigns, 13, 7320, 3120, 2535, 2655, 13, "markWrong"),
    box(C::FirstOnesAndSigns, 14, 2880, 1320, 1455, 1695, 73, "signTimes"),
    box(C::FirstOnesAndSigns, 15, 2880, 1200, 1455, 1695, 74, "signDivide"),
    box(C::FirstOnesAndSigns, 16, 3000, 1320, 1455, 1695, 91, "signMinus"),

    box(C::SecondOperand, 0, 4440, 1200, 1455, 1695, 14, "digit0"),
    box(C::SecondOperand, 1, 4440, 1200, 1455, 1695, 34, "digit1"),
    box(C::SecondOperand, 2, 4440, 1200, 1455, 1695, 15, "digit2"),
    box(C::SecondOperand, 3, 4440, 1200, 1455, 1695, 16, "digit3"),
    box(C::SecondOperand, 4, 4440, 1200, 1455, 1695, 17, "digit4"),
    box(C::SecondOperand, 5, 4440, 1200, 1455, 1695, 18, "digit5"),
    box(C::SecondOperand, 6, 4440, 1200, 1455, 1695, 19, "digit6"),
    box(C::SecondOperand, 7, 4440, 1200, 1455, 1695, 20, "digit7"),
    box(C::SecondOperand, 8, 4440, 1200, 1455, 1695, 21, "digit8"),
    box(C::SecondOperand, 9, 4440, 1200, 1455, 1695, 22, "digit9"),

    box(C::RevealedTens, 0, 7080, 1200, 1335, 1815, 23, "digit0"),
    box(C::RevealedTens, 1, 7080, 1200, 1335, 1815, 64, "digit1"),
    box(C::RevealedTens, 2, 7080, 1200, 1455, 1815, 65, "digit2"),
    box(C::RevealedTens, 3, 7200, 1200, 1335, 1815, 66, "digit3"),
    box(C::RevealedTens, 4, 7200, 1200, 1335, 1815, 67, "digit4"),
    box(C::RevealedTens, 5, 7200, 1200, 1335, 1815, 68, "digit5"),
    box(C::RevealedTens, 6, 7200, 1200, 1335, 1815, 69, "digit6"),
    box(C::RevealedTens, 7, 7200, 1200, 1335, 1815, 70, "digit7"),
    box(C::RevealedTens, 8, 7200, 1200, 1335, 1815, 71, "digit8"),
    box(C::RevealedTens, 9, 7200, 1200, 1335, 1815, 72, "digit9"),

    box(C::RevealedOnes, 0, 8520, 1200, 1335, 1815, 24, "digit0"),
    box(C::RevealedOnes, 1, 8520, 1200, 1335, 1815, 25, "digit1"),
    box(C::RevealedOnes, 2, 8520, 1200, 1335, 1815, 26, "digit2"),
    box(C::RevealedOnes, 3, 8520, 1200, 1335, 1815, 27, "digit3"),
    box(C::RevealedOnes, 4, 8520, 1200, 1335, 1815, 28, "digit4"),
    box(C::RevealedOnes, 5, 8520, 1200, 1335, 1815, 29, "digit5"),
    box(C::RevealedOnes, 6, 8520, 1200, 1335, 1815, 30, "digit6"),
    box(C::RevealedOnes, 7, 8520, 1200, 1335, 1815, 31, "digit7"),
    box(C::RevealedOnes, 8, 8520, 1200, 1335, 1815, 32, "digit8"),
    box(C::RevealedOnes, 9, 8520, 1200, 1335, 1815, 33, "digit9"),

    box(C::FirstTens, 0, 0, 1200, 1335, 1815, 75, "digit0"),
    box(C::FirstTens, 1, 120, 1200, 1335, 1815, 76, "digit1"),
    box(C::FirstTens, 2, 0, 1200, 1455, 1815, 77, "digit2"),
    box(C::FirstTens, 3, 120, 1200, 1335, 1815, 78, "digit3"),
    box(C::FirstTens, 4, 120, 1200, 1335, 1815, 79, "digit4"),
    box(C::FirstTens, 5, 120, 1200, 1335, 1815, 80, "digit5"),
    box(C::FirstTens, 6, 120, 1200, 1335, 1815, 81, "digit6"),
    box(C::FirstTens, 7, 120, 1200, 1335, 1815, 82, "digit7"),
    box(C::FirstTens, 8, 120, 1200, 1335, 1815, 83, "digit8"),
    box(C::FirstTens, 9, 120, 1200, 1335, 1815, 84, "digit9"),

    box(C::IntroStage, 0, 2160, 1200, 6255, 3375, 118, "introStage"),

    // Inside the stage, measured from its inner area.
    box(C::IntroBall, 0, -120, 840, 975, 975, 119, "introBall"),
    box(C::IntroBall, 1, 600, 1200, 975, 975, 120, "introBall"),
    box(C::IntroBall, 2, 1080, 1800, 975, 975, 121, "introBall"),
    box(C::IntroBall, 3, 1440, 2520, 975, 975, 122, "introBall"),
    box(C::IntroBall, 4, 1920, 2040, 975, 975, 123, "introBall"),
    box(C::IntroBall, 5, 2520, 1440, 975, 975, 124, "introBall"),
    box(C::IntroBall, 6, 3120, 1080, 975, 975, 125, "introBall"),
    box(C::IntroBall, 7, 3720, 840, 975, 975, 126, "introBall"),
    box(C::IntroBall, 8, 4320, 720, 975, 975, 127, "introBall"),
    box(C::IntroBall, 9, 4800, 840, 975, 975, 128, "introBall"),
    box(C::IntroBall, 10, 5280, 1200, 975, 975, 129, "introBall"),
    box(C::IntroBall, 11, 5640, 1560, 975, 975, 130, "introBall"),
};

// Joins roleName of the control with the index as Role(index). This must equal the widget's
// objectName, because everyControlIsTranscribed compares the two lists as strings, and it is also
// each data row's tag.
QString name(const Expected &row)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(roleName(row.control))).arg(row.index);
}

QColor colour(QRgb rgb)
{
    // The QRgb constructor ignores the top byte and makes the colour opaque, so the table's
    // 0xRRGGBB constants compare equal to palette and grabbed colours.
    return QColor(rgb);
}

// At 96 dpi a twip is a fifteenth of a pixel.
QRect pixels(const Expected &row)
{
    // Integer division truncates toward zero: a 615-twip key becomes 41 px, 3120 twips become 208
    // px, and the first ball's -120 becomes -8, eight pixels beyond its container's left edge.
    return QRect(row.left / 15, row.top / 15, row.width / 15, row.height / 15);
}

} // namespace

// Lets everyRow_data put a pointer into ExpectedRows in a column; the array has static storage, so
// each pointer stays valid for the whole run.
Q_DECLARE_METATYPE(const Expected *)

class DefinitionTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs initTestCase before the other slots, and every one of them relies on the window
    // it makes.
    void initTestCase();
    void everyControlIsTranscribed();
    void everyRow_data();
    void everyRow();
    void tabIndexOrdersFocusAndStacking();

private:
    // Shared by every slot and owned here until the test object is destroyed.
    std::unique_ptr<ScriptedWindow> m_window;
};

void DefinitionTest::initTestCase()
{
    m_window = std::make_unique<ScriptedWindow>();
    m_window->window->introTimer().stop(); // the look as created, not a frame of the opening
}

// The transcription and the window have the same members, so no row escapes the check below.
void DefinitionTest::everyControlIsTranscribed()
{
    QStringList inWindow, transcribed;
    Form &form = m_window->form();
    // Control is walked as an integer from 0 up to ControlCount, and each value contributes as
    // many names as the form reports members for it.
    for (int c = 0; c < ControlCount; ++c) {
        for (int i = 0; i < form.memberCount(Control(c)); ++i)
            inWindow << form.widget(Control(c), i)->objectName();
    }
    for (const Expected &row : ExpectedRows)
        transcribed << name(row);
    // Both lists are sorted, so neither the table's order nor the form's creation order affects
    // the comparison, and QCOMPARE points at the first name that differs.
    inWindow.sort();
    transcribed.sort();
    QCOMPARE(inWindow, transcribed);
    // Pins the count as well, so a control added to or dropped from both the window and the table
    // still fails here.
    QCOMPARE(transcribed.size(), 133);
}

void DefinitionTest::everyRow_data()
{
    QTest::addColumn<const Expected *>("row");
    // Each row becomes one case tagged with its name, so a failing case names the control and
    // index directly.
    for (const Expected &row : ExpectedRows)
        QTest::newRow(qPrintable(name(row))) << &row;
}

void DefinitionTest::everyRow()
{
    QFETCH(const Expected *, row);
    Form &form = m_window->form();
    QWidget *w = form.widget(row->control, row->index);
    // A null widget means the form has no member at this control and index.
    QVERIFY(w);

    // Container and place.
    QWidget *stage = form.widget(Control::IntroStage);
    // The client area is taken to be the Banner's parent; every control except the balls must sit
    // directly on it.
    QWidget *client = form.widget(Control::Banner)->parentWidget();
    // A ball's parent is the area inside the stage, so its grandparent is the stage; for every
    // other control the grandparent must differ from the stage.
    QCOMPARE(w->parentWidget()->parentWidget() == stage, row->control == Control::IntroBall);
    if (row->control != Control::IntroBall)
        QCOMPARE(w->parentWidget(), client);
    // Geometry is relative to the parent, so a ball is measured from the stage's inner area, as
    // its row in the table is.
    QCOMPARE(w->geometry(), pixels(*row));
    // A slip of less than a pixel still moves the control at other resolutions: the definition
    // itself holds twips.
    const auto rows = Layout::rows();
    // Finds the definition's entry for the same control and index; if none exists, the next check
    // fails.
    const auto defined = std::find_if(rows.begin(), rows.end(), [&](const ControlRow &r) {
        return r.control == row->control && r.index == row->index;
    });
    QVERIFY(defined != rows.end());
    // Compared as rectangles in twips, so a difference of under 15 twips that truncates to the
    // same pixel still fails here.
    QCOMPARE(QRect(defined->left, defined->top, defined->width, defined->height),
             QRect(row->left, row->top, row->width, row->height));

    auto *button = qobject_cast<QPushButton *>(w);
    auto *label = qobject_cast<QLabel *>(w);
    // qobject_cast gives null for any other class, so picture boxes skip the caption and font
    // checks and fall into the last branch.
    if (button || label) {
        // The caption is read through form.caption and compared character for character with the
        // row's UTF-8 literal after decoding.
        QCOMPARE(form.caption(row->control, row->index), QString::fromUtf8(row->caption));
        const QFont font = w->font();
        QCOMPARE(font.family(), QStringLiteral("ＭＳ Ｐゴシック"));
        // QCOMPARE on doubles compares fuzzily, so sizes such as 20.4 need not match bit for bit.
        QCOMPARE(font.pointSizeF(), row->points);
        // Bold rows need exactly QFont::Bold and others exactly QFont::Normal; any weight in
        // between fails.
        QCOMPARE(font.weight(), row->bold ? QFont::Bold : QFont::Normal);
        QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
    }
    if (button) {
        QCOMPARE(button->palette().color(QPalette::Button), colour(row->background));
        QCOMPARE(button->palette().color(QPalette::ButtonText), colour(row->text));
        // The face as drawn, away from the caption and the raised edge.
        const QImage face = button->grab().toImage();
        // For a 41-px key this is pixel (3, 37) of the image grab renders, so the colour is
        // checked as painted, not only as set in the palette.
        QCOMPARE(face.pixelColor(3, face.height() - 4), colour(row->background));
    } else if (label) {
        QCOMPARE(label->palette().color(QPalette::WindowText), colour(row->text));
        QCOMPARE(label->palette().color(QPalette::Window), colour(row->background));
        // What is drawn beside the caption is the background.
        const QImage image = label->grab().toImage();
        // For the Score label, 1815 by 975 twips or 121 by 65 px, this is pixel (120, 64).
        QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), colour(row->background));
        QCOMPARE(label->frameShape(), QFrame::NoFrame);
        // CorrectCount, WrongCount and Score are left out of the alignment check, so this test
        // does not pin their alignment.
        const bool free = row->control == Control::CorrectCount || row->control == Control::WrongCount
            || row->control == Control::Score;
        if (!free)
            QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
    } else {
        auto *box = qobject_cast<PictureBox *>(w);
        QVERIFY(box);
        // The pictures are compared as QImage, pixel for pixel, with the named entry from
        // Pictures::get, so two names sharing one image would both pass.
        QCOMPARE(box->picture().toImage(), Pictures::get(row->caption).toImage());
        // Only the stage is framed: two pixels each side, sunken.
        const bool framed = row->control == Control::IntroStage;
        // Every other picture box must report a frame width of 0.
        QCOMPARE(box->frameWidth(), framed ? 2 : 0);
        if (framed)
            QCOMPARE(box->frameShadow(), QFrame::Sunken);
    }
}

// Within a container, a higher tab index lies above a lower one, labels beneath everything; the
// focus moves through the buttons in tab-index order.
void DefinitionTest::tabIndexOrdersFocusAndStacking()
{
    Form &form = m_window->form();
    const auto widgetOf = [&](const Expected &row) { return form.widget(row.control, row.index); };
    std::vector<const Expected *> rows;
    for (const Expected &row : ExpectedRows)
        rows.push_back(&row);
    // Tab values are distinct, so std::sort, though not stable, yields one fixed order.
    std::sort(rows.begin(), rows.end(), [](const Expected *a, const Expected *b) { return a->tab < b->tab; });

    // Any role whose value lies from Heading to Countdown inclusive counts as a label, so this
    // relies on Control placing every label role in that run.
    const auto isLabel = [](const Expected *row) {
        return row->control >= Control::Heading && row->control <= Control::Countdown;
    };
    QWidget *client = form.widget(Control::Banner)->parentWidget();
    QList<QWidget *> expectedStack, expectedFocus;
    // Two passes over the sorted rows: labels first, then everything else, each in tab order,
    // which puts the labels at the bottom of the stack. Balls are skipped because they belong to
    // the stage's inner area, not to the client.
    for (bool labels : {true, false}) {
        for (const Expected *row : rows) {
            if (isLabel(row) == labels && row->control != Control::IntroBall)
                expectedStack << widgetOf(*row);
        }
    }
    // Only push buttons join the expected focus order; labels and picture boxes are left out.
    for (const Expected *row : rows) {
        if (qobject_cast<QPushButton *>(widgetOf(*row)))
            expectedFocus << widgetOf(*row);
    }

    QList<QWidget *> stack;
    // In Qt the order of children() is the stacking order, bottom first; children that are not
    // widgets are dropped.
    for (QObject *child : client->children()) {
        if (auto *w = qobject_cast<QWidget *>(child))
            stack << w;
    }
    QCOMPARE(stack, expectedStack);

    QList<QWidget *> frames;
    // Not filtered here: a child that is not a widget would enter as null and fail the comparison.
    // The stage's inner area must therefore hold only the balls, in tab order from IntroBall(0) at
    // 119 to IntroBall(11) at 130.
    for (QObject *child : form.widget(Control::IntroBall, 0)->parentWidget()->children())
        frames << qobject_cast<QWidget *>(child);
    QList<QWidget *> expectedFrames;
    for (const Expected *row : rows) {
        if (row->control == Control::IntroBall)
            expectedFrames << widgetOf(*row);
    }
    QCOMPARE(frames, expectedFrames);

    // The walk starts at the lowest-tab button, AnswerKey(0) at 35, and follows the chain until it
    // comes back there, keeping only the expected buttons in the order met.
    QList<QWidget *> focus{expectedFocus.first()};
    for (QWidget *w = expectedFocus.first()->nextInFocusChain(); w != expectedFocus.first();
         w = w->nextInFocusChain()) {
        if (expectedFocus.contains(w))
            focus << w;
    }
    QCOMPARE(focus, expectedFocus);
}

// QTEST_MAIN supplies main and the application object the widgets need.
QTEST_MAIN(DefinitionTest)
#include "tst_definition.moc"
