// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a learner first sees it: size and title, button faces, the Japanese font,
// stacking, tab order and the first state after loading. Every row of the layout is checked in
// tst_definition.

#include "testsupport.h"

#include "layout.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

// Each test slot builds its own ScriptedWindow, so no window state carries over from one slot to
// the next.
class WindowTest : public QObject
{
    Q_OBJECT

private slots:
    void clientAreaAndTitle();
    void everyMemberExists();
    void buttonFacesAndFonts_data();
    void buttonFacesAndFonts();
    void captionFontIsJapanese();
    void firstState();
    void clearBoardTwiceEqualsOnce();
    void stacking();
    void tabOrder();
    void enlargingAddsWhite();
};

// The icon's first listed size must be 32 by 32; value(0) yields an empty QSize when the icon
// lists no sizes, so an icon without sizes fails the comparison.
void WindowTest::clientAreaAndTitle()
{
    ScriptedWindow w;
    QCOMPARE(w.window->windowTitle(), QString::fromUtf8("ヌビラポンタ  Ver.4"));
    QCOMPARE(w.window->size(), QSize(679, 446));
    QCOMPARE(w.window->geometry().topLeft(), QPoint(175, 157));
    QVERIFY(!w.window->windowIcon().isNull());
    QCOMPARE(w.window->windowIcon().availableSizes().value(0), QSize(32, 32));
}

void WindowTest::everyMemberExists()
{
    ScriptedWindow w;
    // One expected count per Control value, in the enum's order from 0; the 23 counts add up to
    // 133 widgets.
    const QList<int> members = {21, 4, 4, 1, 1, 10, 10, 1, 4, 1, 1, 1, 1, 1, 1, 1, 17, 10, 10, 10, 10, 1, 12};
    int total = 0;
    for (int c = 0; c < ControlCount; ++c) {
        QCOMPARE(w.form().memberCount(Control(c)), members[c]);
        for (int i = 0; i < members[c]; ++i) {
            QWidget *widget = w.form().widget(Control(c), i);
            QVERIFY(widget);
            // Object names take the form role(index), e.g. "OperationButton(0)", the same strings
            // that shownControls reports in the other tests.
            QCOMPARE(widget->objectName(),
                     QStringLiteral("%1(%2)").arg(QLatin1String(roleName(Control(c)))).arg(i));
            ++total;
        }
    }
    // 133 widgets plus the intro and countdown timers make 135 members.
    QCOMPARE(total + 2, 135); // and the two timers
    // The ball sits inside an inner widget of the stage, so its grandparent, not its parent, is
    // the stage.
    QCOMPARE(w.form().widget(Control::IntroBall, 0)->parentWidget()->parentWidget(),
             w.form().widget(Control::IntroStage));
}

void WindowTest::buttonFacesAndFonts_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<int>("index");
    QTest::addColumn<QColor>("face");
    QTest::addColumn<qreal>("pointSize");
    QTest::addColumn<bool>("bold");
    // Face colours are 0xRRGGBB values compared by name, so they must match to the last bit of
    // each channel.
    QTest::newRow("addition menu") << Control::OperationButton << 0 << QColor(0xFFE0C0) << 20.4 << false;
    QTest::newRow("subtraction next") << Control::NextProblemButton << 1 << QColor(0xC0FFC0) << 20.4 << false;
    QTest::newRow("multiplication menu") << Control::OperationButton << 2 << QColor(0xC0C0FF) << 20.4 << false;
    QTest::newRow("division next") << Control::NextProblemButton << 3 << QColor(0xFFC0FF) << 20.4 << false;
    QTest::newRow("answer key") << Control::AnswerKey << 7 << QColor(0xFFFFC0) << 18.0 << false;
    QTest::newRow("tens pad") << Control::TensKey << 3 << QColor(0xFFC080) << 18.0 << true;
    QTest::newRow("ones pad") << Control::OnesKey << 3 << QColor(0xC0C0FF) << 18.0 << true;
    QTest::newRow("test button") << Control::TestButton << 0 << QColor(0xFFFF00) << 9.0 << true;
    QTest::newRow("back button") << Control::BackButton << 0 << QColor(0xFFC080) << 9.0 << true;
}

// The face is filled with exactly the given colour, not a gradient tint of it.
void WindowTest::buttonFacesAndFonts()
{
    QFETCH(Control, control);
    QFETCH(int, index);
    QFETCH(QColor, face);
    QFETCH(qreal, pointSize);
    QFETCH(bool, bold);
    ScriptedWindow w;
    auto *button = qobject_cast<QPushButton *>(w.form().widget(control, index));
    QCOMPARE(button->font().pointSizeF(), pointSize);
    QCOMPARE(button->font().bold(), bold);
    // With the text gone, no glyph pixel can land on the sampled points.
    button->setText(QString()); // look at the face alone
    const QImage image = button->grab().toImage();
    // Both sample points lie a few pixels inside the edges, away from the raised border whose
    // shading the last check compares.
    const QPoint inside(6, image.height() / 2);
    QCOMPARE(image.pixelColor(inside).name(), face.name());
    QCOMPARE(image.pixelColor(image.width() - 8, image.height() - 8).name(), face.name());
    // A raised push button: light top-left edge, dark bottom-right edge.
    QVERIFY(image.pixelColor(0, 0).lightness() > image.pixelColor(image.width() - 1, image.height() - 1).lightness());
}

void WindowTest::captionFontIsJapanese()
{
    ScriptedWindow w;
    const QFont font = w.form().widget(Control::OperationButton, 0)->font();
    QCOMPARE(font.family(), QString::fromUtf8("ＭＳ Ｐゴシック"));
    // font.family() only echoes the requested name; QFontInfo gives the family actually used after
    // substitution, and any substitute passes as long as it supports Japanese and holds every
    // glyph below.
    const QString resolved = QFontInfo(font).family();
    QVERIFY2(QFontDatabase::writingSystems(resolved).contains(QFontDatabase::Japanese),
             qPrintable(resolved));
    QFontMetrics metrics(font);
    // Each character of the sample is checked on its own, so the failure message names the first
    // glyph the resolved font lacks.
    for (const QChar c : QStringLiteral("たしひきかけわり算テストこたえ１"))
        QVERIFY2(metrics.inFont(c), qPrintable(QString(c) + QStringLiteral(" missing in ") + resolved));
}

void WindowTest::firstState()
{
    ScriptedWindow w;
    // Compared without sorting, so this is also the order in which shownControls lists the
    // controls.
    const QStringList expected = {"OperationButton(0)", "OperationButton(1)", "OperationButton(2)", "OperationButton(3)",
                                  "FixedOperandButton(0)", "Banner(0)", "IntroStage(0)"};
    QCOMPARE(shownControls(w.form()), expected);
    QCOMPARE(w.state(), DrillState{});
    QVERIFY(!w.window->countdownTimer().isActive());
    // The intro timer already runs at construction, before show(), while the countdown waits for a
    // test.
    QVERIFY(w.window->introTimer().isActive());
    QCOMPARE(w.window->introTimer().interval(), 100);
    QCOMPARE(w.window->countdownTimer().interval(), 1000);

    w.window->show();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    // Showing the window alone puts focus on the addition button; tabOrder relies on this as the
    // start of its first cycle.
    QCOMPARE(QApplication::focusWidget(), w.form().widget(Control::OperationButton, 0));
}

void WindowTest::clearBoardTwiceEqualsOnce()
{
    ScriptedWindow w;
    // The second operand is drawn first, so 7 becomes the second operand and 5 the first, giving 5
    // + 7 = 12.
    w.willDraw(7, 10);
    w.willDraw(5, 10);
    w.press(Control::OperationButton, 0); // 5 + 7
    w.press(Control::AnswerKey, 12);
    QCOMPARE(w.state().correctCount, 1);

    // Clearing keeps the counts (one correct of one problem) and leaves the back button shown; the
    // second call must then change neither the board nor the state.
    w.window->drill().clearBoard();
    const QStringList once = shownControls(w.form());
    const DrillState stateOnce = w.state();
    w.window->drill().clearBoard();
    QCOMPARE(shownControls(w.form()), once);
    QCOMPARE(w.state(), stateOnce);
    QCOMPARE(w.state().correctCount, 1);
    QCOMPARE(w.state().problemCount, 1);
    QCOMPARE(once, (QStringList{"OperationButton(0)", "OperationButton(1)", "OperationButton(2)", "OperationButton(3)",
                                "BackButton(0)", "FixedOperandButton(0)", "Banner(0)", "IntroStage(0)"}));
}

// Visible controls that overlap: the one above is what the pointer finds.
void WindowTest::stacking()
{
    ScriptedWindow w;
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    QWidget *client = w.form().widget(Control::Banner)->parentWidget();
    // The window's own control found at `point`, not one of its inner parts.
    const auto topmostAt = [&](QPoint point) {
        // childAt returns the deepest widget under the point, so this climbs until it reaches a
        // direct child of the client area.
        QWidget *hit = client->childAt(point);
        while (hit && hit->parentWidget() != client)
            hit = hit->parentWidget();
        return hit;
    };
    const auto centreOf = [&](Control control, int index) {
        return w.form().widget(control, index)->geometry().center();
    };
    QWidget *stage = w.form().widget(Control::IntroStage);
    // The intro stage covers the first two operation buttons entirely.
    QCOMPARE(topmostAt(centreOf(Control::OperationButton, 0)), stage);
    QCOMPARE(topmostAt(centreOf(Control::OperationButton, 1)), stage);
    // Only a strip of the multiplication button shows below the stage; division is uncovered.
    QWidget *multiply = w.form().widget(Control::OperationButton, 2);
    // Two pixels above the bottom edge the button is on top; eight pixels higher the stage is
    // already found.
    QCOMPARE(topmostAt(multiply->geometry().bottomLeft() + QPoint(20, -2)), multiply);
    QCOMPARE(topmostAt(multiply->geometry().bottomLeft() + QPoint(20, -10)), stage);
    QCOMPARE(topmostAt(centreOf(Control::OperationButton, 3)), w.form().widget(Control::OperationButton, 3));

    // The wrong mark lies above the correct mark.
    w.window->session().board().hide(Control::IntroStage);
    w.window->session().board().show(Control::FirstOnesAndSigns, Symbol::CorrectMark);
    w.window->session().board().show(Control::FirstOnesAndSigns, Symbol::WrongMark);
    // Both marks are shown at once and overlap here; childAt is used directly, so the wrong-mark
    // widget must have no child at this point.
    QCOMPARE(client->childAt(QPoint(600, 350)), w.form().widget(Control::FirstOnesAndSigns, Symbol::WrongMark));
    // Labels lie beneath picture boxes and buttons.
    w.window->session().board().show(Control::Countdown);
    // The countdown label is shown at this point, yet the banner is found, so the label lies under
    // it.
    QCOMPARE(client->childAt(QPoint(88, 30)), w.form().widget(Control::Banner));
    w.window->session().board().show(Control::TensHeading);
    w.window->session().board().show(Control::TensKey, 1);
    QCOMPARE(client->childAt(QPoint(230, 233)), w.form().widget(Control::TensKey, 1));
}

void WindowTest::tabOrder()
{
    ScriptedWindow w;
    w.window->show();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    // Starting from the current focus, this presses Tab once per entry; the last press must wrap
    // to cycle[0], so the cycle has to begin where focus already is. With five entries the
    // expected stops are 1, 2, 3, 4 and then 0.
    const auto expectTabCycle = [&](const QList<QWidget *> &cycle) {
        for (int i = 1; i <= cycle.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), cycle[i % cycle.size()]);
        }
    };
    Form &f = w.form();
    expectTabCycle({f.widget(Control::OperationButton, 0), f.widget(Control::OperationButton, 1),
                    f.widget(Control::OperationButton, 2), f.widget(Control::OperationButton, 3),
                    f.widget(Control::FixedOperandButton)});

    // In a multiplication problem.
    w.willDraw(3, 10);
    w.willDraw(4, 10);
    w.press(Control::OperationButton, 2);
    // Tab order is not geometry: NextProblemButton(2) (115) comes after the pads, and the back button and
    // selector (89, 90) before them.
    QList<QWidget *> cycle = {f.widget(Control::BackButton), f.widget(Control::FixedOperandButton)};
    for (int i = 0; i <= 9; ++i)
        cycle << f.widget(Control::TensKey, i);
    for (int i = 0; i <= 9; ++i)
        cycle << f.widget(Control::OnesKey, i);
    cycle << f.widget(Control::NextProblemButton, 2);
    // Focus is put on the cycle's first entry so that the wrap check in expectTabCycle lines up.
    f.widget(Control::BackButton)->setFocus();
    expectTabCycle(cycle);
}

void WindowTest::enlargingAddsWhite()
{
    ScriptedWindow w;
    // 900 by 600 is larger than the 679 by 446 client area, so the points sampled below lie
    // outside every control.
    w.window->resize(900, 600);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    const QImage image = w.window->grab().toImage();
    QCOMPARE(image.pixelColor(850, 550), QColor(Qt::white));
    QCOMPARE(image.pixelColor(700, 100), QColor(Qt::white));
    // The addition-division row keeps its original geometry: enlarging moves and scales no
    // control.
    QCOMPARE(w.form().widget(Control::OperationButton, 3)->geometry(), QRect(152, 336, 377, 57));
}

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
