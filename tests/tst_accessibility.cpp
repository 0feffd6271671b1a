// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology finds in the window: names and roles of the controls, captions that
// stay current, presses that arrive through the accessibility interface, and the keyboard.

#include "testsupport.h"

#include "picturebox.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Every node below `node` that is on screen, found the way a screen reader walks the tree: from
// the window down through the children, skipping whole hidden branches.
void collectShown(QAccessibleInterface *node, QList<QAccessibleInterface *> &found)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        if (!child || child->state().invisible)
            continue;
        found << child;
        collectShown(child, found);
    }
}

// The names of the shown nodes of `role`, in the order a screen reader walking the tree speaks them.
QString spoken(QWidget *window, QAccessible::Role role)
{
    QList<QAccessibleInterface *> shown;
    collectShown(accessibleOf(window), shown);
    shown.removeIf([role](QAccessibleInterface *node) { return node->role() != role; });
    QStringList names;
    for (QAccessibleInterface *node : std::as_const(shown))
        names << node->text(QAccessible::Name);
    return names.join(QLatin1Char(' '));
}

QString spokenPictures(QWidget *window)
{
    return spoken(window, QAccessible::Graphic);
}

// A press as assistive technology delivers it: the button's press action.
void assistivePress(QWidget *button)
{
    QAccessibleActionInterface *actions = accessibleOf(button)->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
}

// Poses `count` addition problems of 7 + 5 and answers each one right; the next-problem button
// is pressed between them but not after the last.
void answerAdditionsRight(ScriptedWindow &w, int count)
{
    for (int i = 0; i < count; ++i) {
        w.willDraw(5, 10);
        w.willDraw(7, 10);
        w.press(i == 0 ? Control::OperationButton : Control::NextProblemButton, 0);
        w.press(Control::AnswerKey, 12);
    }
}

enum class Scene { Menu, Addition, Multiplication, TwentyOneRight, TestUnlocked };

// Brings a fresh window into `scene`.
void enter(ScriptedWindow &w, Scene scene)
{
    switch (scene) {
    case Scene::Menu:
        return;
    case Scene::Addition: // 7 + 5
        w.willDraw(5, 10);
        w.willDraw(7, 10);
        return w.press(Control::OperationButton, 0);
    case Scene::Multiplication: // 3 x 4
        w.willDraw(3, 10);
        w.willDraw(4, 10);
        return w.press(Control::OperationButton, 2);
    case Scene::TwentyOneRight: // enough to unlock the test, but the test button is not yet shown
        return answerAdditionsRight(w, 21);
    case Scene::TestUnlocked:
        answerAdditionsRight(w, 21);
        w.willDraw(5, 10);
        w.willDraw(7, 10);
        return w.press(Control::NextProblemButton, 0);
    }
}

// A key as the platform delivers it to the window: one stroke, or held down through `repeats`
// auto-repeats, which X11 sends as a release and a press both marked as repeated.
void strike(QWindow *window, int key, const QString &text, int repeats)
{
    QTest::simulateEvent(window, true, key, Qt::NoModifier, text, false);
    for (int i = 0; i < repeats; ++i) {
        QTest::simulateEvent(window, false, key, Qt::NoModifier, text, true);
        QTest::simulateEvent(window, true, key, Qt::NoModifier, text, true);
    }
    QTest::simulateEvent(window, false, key, Qt::NoModifier, text, false);
}

// Buttons clicked one after another, each as a control and its member index.
using Presses = QList<std::pair<Control, int>>;
// Controls in the order the focus visits them.
using Controls = QList<std::pair<Control, int>>;

} // namespace

Q_DECLARE_METATYPE(Scene)

class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void pictureNames_data();
    void pictureNames();
    void buttonNames_data();
    void buttonNames();
    void picturesAreChildrenOfTheWindow();
    void problemReadsInOrder_data();
    void problemReadsInOrder();
    void keysReadRowByRow();
    void countsStayCurrent();
    void selectorStaysCurrent();
    void hiddenButtonIgnoresAssistivePress_data();
    void hiddenButtonIgnoresAssistivePress();
    void shownButtonTakesAssistivePress_data();
    void shownButtonTakesAssistivePress();
    void spacePressesFocusedMenuButton_data();
    void spacePressesFocusedMenuButton();
    void heldKeyPressesOnce_data();
    void heldKeyPressesOnce();
    void tabGoesOnFromTheLastKey_data();
    void tabGoesOnFromTheLastKey();
};

void AccessibilityTest::pictureNames_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::newRow("first operand ones 7") << Control::FirstOnesAndSigns << 7 << QStringLiteral("7");
    QTest::newRow("first operand tens 1") << Control::FirstTens << 1 << QStringLiteral("1");
    QTest::newRow("second operand 0") << Control::SecondOperand << 0 << QStringLiteral("0");
    QTest::newRow("answer tens 9") << Control::RevealedTens << 9 << QStringLiteral("9");
    QTest::newRow("answer ones 3") << Control::RevealedOnes << 3 << QStringLiteral("3");
    QTest::newRow("plus") << Control::FirstOnesAndSigns << Symbol::Plus << QStringLiteral("たす");
    QTest::newRow("minus") << Control::FirstOnesAndSigns << Symbol::Minus << QStringLiteral("ひく");
    QTest::newRow("times") << Control::FirstOnesAndSigns << Symbol::Times << QStringLiteral("かける");
    QTest::newRow("divide") << Control::FirstOnesAndSigns << Symbol::Divide << QStringLiteral("わる");
    QTest::newRow("equals") << Control::FirstOnesAndSigns << Symbol::Equals << QStringLiteral("は");
    QTest::newRow("ring") << Control::FirstOnesAndSigns << Symbol::CorrectMark << QStringLiteral("せいかい");
    QTest::newRow("cross") << Control::FirstOnesAndSigns << Symbol::WrongMark << QStringLiteral("まちがい");
    QTest::newRow("banner") << Control::Banner << 0 << QStringLiteral("つぎのけいさんをしましょう");
    QTest::newRow("stage") << Control::IntroStage << 0 << QStringLiteral("計算力を高めたい人のために");
    QTest::newRow("ball") << Control::IntroBall << 11 << QStringLiteral("ボール");
}

void AccessibilityTest::pictureNames()
{
    QFETCH(Control, control);
    QFETCH(int, index);
    QFETCH(QString, name);
    ScriptedWindow w;
    QAccessibleInterface *iface = accessibleOf(w.form().widget(control, index));
    QCOMPARE(iface->role(), QAccessible::Graphic);
    QCOMPARE(iface->text(QAccessible::Name), name);
    // The image interface describes the picture the box holds, at its natural size.
    QAccessibleImageInterface *image = iface->imageInterface();
    QVERIFY(image);
    QCOMPARE(image->imageDescription(), name);
    const auto *box = qobject_cast<PictureBox *>(w.form().widget(control, index));
    QVERIFY(box);
    QVERIFY(!box->picture().isNull());
    QCOMPARE(image->imageSize(), box->picture().size());
}

void AccessibilityTest::buttonNames_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("answer key 7, full-width caption") << Control::AnswerKey << 7 << QStringLiteral("7") << QStringLiteral("こたえ");
    QTest::newRow("answer key 0") << Control::AnswerKey << 0 << QStringLiteral("0") << QStringLiteral("こたえ");
    QTest::newRow("answer key 15") << Control::AnswerKey << 15 << QStringLiteral("15") << QStringLiteral("こたえ");
    QTest::newRow("tens key 3") << Control::TensKey << 3 << QStringLiteral("3") << QStringLiteral("10のくらい");
    QTest::newRow("ones key 3") << Control::OnesKey << 3 << QStringLiteral("3") << QStringLiteral("1のくらい");
    QTest::newRow("addition menu") << Control::OperationButton << 0 << QStringLiteral("たし算") << QString();
    QTest::newRow("division menu") << Control::OperationButton << 3 << QStringLiteral("わり算") << QString();
    QTest::newRow("next problem") << Control::NextProblemButton << 1 << QStringLiteral("つぎのもんだい") << QString();
    QTest::newRow("back") << Control::BackButton << 0 << QStringLiteral("＋－×÷") << QStringLiteral("メニューにもどる");
    QTest::newRow("test") << Control::TestButton << 0 << QStringLiteral("テスト") << QStringLiteral("テストをはじめる");
    QTest::newRow("selector") << Control::FixedOperandButton << 0 << QStringLiteral("R") << QStringLiteral("れんしゅうするかず");
}

void AccessibilityTest::buttonNames()
{
    QFETCH(Control, control);
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, description);
    ScriptedWindow w;
    QAccessibleInterface *iface = accessibleOf(w.form().widget(control, index));
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
}

// A screen reader reaches the pictures by walking down from the window, not only by pointing.
void AccessibilityTest::picturesAreChildrenOfTheWindow()
{
    ScriptedWindow w;
    QAccessibleInterface *ball = accessibleOf(w.form().widget(Control::IntroBall, 3));
    QAccessibleInterface *windowNode = accessibleOf(w.window.get());
    int depth = 0;
    QAccessibleInterface *node = ball;
    while (node && node->object() != w.window.get()) {
        QAccessibleInterface *parent = node->parent();
        QVERIFY(parent);
        QVERIFY2(parent->indexOfChild(node) >= 0, qPrintable(node->object()->objectName()));
        node = parent;
        ++depth;
    }
    QCOMPARE(node, windowNode);
    QCOMPARE(windowNode->role(), QAccessible::Window);

    // Every control of the client area is a child exactly once, and indices agree both ways.
    QWidget *client = w.form().widget(Control::Banner)->parentWidget();
    QAccessibleInterface *clientNode = accessibleOf(client);
    QCOMPARE(clientNode->childCount(), int(client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size()));
    QSet<QObject *> seen;
    for (int i = 0; i < clientNode->childCount(); ++i) {
        QAccessibleInterface *child = clientNode->child(i);
        QVERIFY(child);
        QCOMPARE(clientNode->indexOfChild(child), i);
        QCOMPARE(child->parent(), clientNode);
        seen.insert(child->object());
    }
    QCOMPARE(seen.size(), clientNode->childCount());
    QVERIFY(depth >= 2);
    QCOMPARE(windowNode->text(QAccessible::Name), QString::fromUtf8("ヌビラポンタ  Ver.4"));
}

void AccessibilityTest::problemReadsInOrder_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QList<int>>("draws"); // value, count, first for each draw
    QTest::addColumn<int>("rightAnswer");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("answered");
    QTest::newRow("7 + 5") << 0 << QList<int>{5, 10, 0, 7, 10, 0} << 12
                           << QStringLiteral("7 たす 5 は")
                           << QStringLiteral("7 たす 5 は 1 2 せいかい");
    QTest::newRow("13 - 6") << 1 << QList<int>{13, 11, 9, 6, 10, 0} << 7
                            << QStringLiteral("1 3 ひく 6 は")
                            << QStringLiteral("1 3 ひく 6 は 7 せいかい");
    QTest::newRow("4 x 8") << 2 << QList<int>{4, 10, 0, 8, 10, 0} << 32
                           << QStringLiteral("4 かける 8 は")
                           << QStringLiteral("4 かける 8 は 3 2 せいかい");
    QTest::newRow("56 / 7") << 3 << QList<int>{8, 10, 0, 7, 9, 1} << 8
                            << QStringLiteral("5 6 わる 7 は")
                            << QStringLiteral("5 6 わる 7 は 8 せいかい");
}

// Walking the tree speaks the shown pictures in reading order: the problem, then the revealed
// answer and the mark; the banner heads the window in every state.
void AccessibilityTest::problemReadsInOrder()
{
    QFETCH(int, operation);
    QFETCH(QList<int>, draws);
    QFETCH(int, rightAnswer);
    QFETCH(QString, problem);
    QFETCH(QString, answered);
    ScriptedWindow w;
    for (qsizetype i = 0; i < draws.size(); i += 3)
        w.willDraw(draws[i], draws[i + 1], draws[i + 2]);
    // What is on screen is what a screen reader finds: the window must be shown.
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    // Let the opening animation end, so that its stage no longer covers the problem row.
    for (int tick = 0; tick < 20 && w.form().isShown(Control::IntroStage); ++tick)
        w.window->intro().tick();
    QVERIFY(!w.form().isShown(Control::IntroStage));
    w.press(Control::OperationButton, operation);
    const QString banner = QStringLiteral("つぎのけいさんをしましょう");
    QCOMPARE(spokenPictures(w.window.get()), banner + QLatin1Char(' ') + problem);

    if (operation == int(Operation::Multiplication)) {
        w.press(Control::TensKey, rightAnswer / 10);
        w.press(Control::OnesKey, rightAnswer % 10);
    } else {
        w.press(Control::AnswerKey, rightAnswer);
    }
    QCOMPARE(spokenPictures(w.window.get()), banner + QLatin1Char(' ') + answered);
    QCOMPARE(w.random->exhausted, 0);
}

// The keys come after the problem, as they are laid out: the answer pad row by row, and each
// digit pad of a product whole, row by row within it, tens pad before ones pad as Tab goes; the
// buttons that lead on come last.
void AccessibilityTest::keysReadRowByRow()
{
    ScriptedWindow w;
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    enter(w, Scene::Addition);
    QCOMPARE(spoken(w.window.get(), QAccessible::Button),
             QStringLiteral("0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 つぎのもんだい ＋－×÷ R"));

    w.press(Control::BackButton);
    enter(w, Scene::Multiplication);
    QCOMPARE(spoken(w.window.get(), QAccessible::Button),
             QStringLiteral("1 4 7 2 5 8 3 6 9 0 1 4 7 2 5 8 3 6 9 0 つぎのもんだい ＋－×÷ R"));
}

// The count labels speak their current caption with what it counts, so that reading the whole
// window, which reads names and not descriptions, says what each number is.
void AccessibilityTest::countsStayCurrent()
{
    ScriptedWindow w;
    QAccessibleInterface *right = accessibleOf(w.form().widget(Control::CorrectCount));
    QAccessibleInterface *wrong = accessibleOf(w.form().widget(Control::WrongCount));
    QAccessibleInterface *score = accessibleOf(w.form().widget(Control::Score));
    QCOMPARE(right->text(QAccessible::Description), QStringLiteral("せいかいのかず"));
    QCOMPARE(wrong->text(QAccessible::Description), QStringLiteral("まちがいのかず"));
    QCOMPARE(score->text(QAccessible::Description), QStringLiteral("とくてん"));
    QCOMPARE(accessibleOf(w.form().widget(Control::Countdown))->text(QAccessible::Description),
             QStringLiteral("のこりびょう"));

    enter(w, Scene::Addition);
    QCOMPARE(right->text(QAccessible::Name), QString()); // empty until the first answer
    w.press(Control::AnswerKey, 12); // right
    QCOMPARE(right->text(QAccessible::Name), QStringLiteral("せいかい 1"));
    QCOMPARE(wrong->text(QAccessible::Name), QStringLiteral("まちがい 0"));
    QCOMPARE(score->text(QAccessible::Name), QStringLiteral("とくてん 100"));

    w.willDraw(1, 10);
    w.willDraw(1, 10);
    w.press(Control::NextProblemButton, 0); // 1 + 1
    w.press(Control::AnswerKey, 3); // wrong
    QCOMPARE(right->text(QAccessible::Name), QStringLiteral("せいかい 1"));
    QCOMPARE(wrong->text(QAccessible::Name), QStringLiteral("まちがい 1"));
    QCOMPARE(score->text(QAccessible::Name), QStringLiteral("とくてん 50"));
    QCOMPARE(score->role(), QAccessible::StaticText);
}

void AccessibilityTest::selectorStaysCurrent()
{
    ScriptedWindow w;
    QAccessibleInterface *selector = accessibleOf(w.form().widget(Control::FixedOperandButton));
    QCOMPARE(selector->text(QAccessible::Name), QStringLiteral("R"));
    for (const char *expected : {"1", "2", "3"}) {
        w.press(Control::FixedOperandButton);
        QCOMPARE(selector->text(QAccessible::Name), QLatin1String(expected));
        QCOMPARE(selector->text(QAccessible::Name), w.form().caption(Control::FixedOperandButton));
        QCOMPARE(selector->text(QAccessible::Description), QStringLiteral("れんしゅうするかず"));
    }
}

void AccessibilityTest::hiddenButtonIgnoresAssistivePress_data()
{
    QTest::addColumn<Scene>("scene");
    QTest::addColumn<Control>("control");
    QTest::addColumn<int>("index");
    QTest::addColumn<Presses>("between"); // clicked after the press is made, before Qt delivers it
    QTest::addColumn<bool>("shownWhenMade");
    QTest::addColumn<bool>("shownWhenDelivered");
    // Each hidden button would change the drill if its handler ran.
    QTest::newRow("answer key 12 during 3 x 4") << Scene::Multiplication << Control::AnswerKey << 12 << Presses{} << false << false;
    QTest::newRow("answer key 12 in the menu") << Scene::Menu << Control::AnswerKey << 12 << Presses{} << false << false;
    QTest::newRow("test button after 21 right") << Scene::TwentyOneRight << Control::TestButton << 0 << Presses{} << false << false;
    QTest::newRow("subtraction menu during 7 + 5") << Scene::Addition << Control::OperationButton << 1 << Presses{} << false << false;
    QTest::newRow("tens key 1 during 7 + 5") << Scene::Addition << Control::TensKey << 1 << Presses{} << false << false;
    QTest::newRow("ones key 2 during 7 + 5") << Scene::Addition << Control::OnesKey << 2 << Presses{} << false << false;
    // Qt delivers an assistive press some 100 ms after it is made; a click in between changes
    // which keys are shown. The press counts only if its key was shown at both moments.
    QTest::newRow("answer key 4 in the menu, shown by たし算 before delivery")
        << Scene::Menu << Control::AnswerKey << 4 << Presses{{Control::OperationButton, 0}} << false << true;
    QTest::newRow("test button after 21 right, shown by つぎのもんだい before delivery")
        << Scene::TwentyOneRight << Control::TestButton << 0 << Presses{{Control::NextProblemButton, 0}} << false << true;
    QTest::newRow("tens key 1 during 7 + 5, shown by the back button and かけ算 before delivery")
        << Scene::Addition << Control::TensKey << 1 << Presses{{Control::BackButton, 0}, {Control::OperationButton, 2}} << false << true;
    QTest::newRow("answer key 12 during 7 + 5, hidden by the back button before delivery")
        << Scene::Addition << Control::AnswerKey << 12 << Presses{{Control::BackButton, 0}} << true << false;
    QTest::newRow("subtraction menu, hidden by たし算 before delivery")
        << Scene::Menu << Control::OperationButton << 1 << Presses{{Control::OperationButton, 0}} << true << false;
    QTest::newRow("answer key 12 during 7 + 5, hidden and shown again before delivery")
        << Scene::Addition << Control::AnswerKey << 12 << Presses{{Control::BackButton, 0}, {Control::OperationButton, 0}} << true << true;
}

// A press through the accessibility interface on a button that was hidden when the press was
// made, or when it arrived, or in between, reaches the button and changes nothing.
void AccessibilityTest::hiddenButtonIgnoresAssistivePress()
{
    QFETCH(Scene, scene);
    QFETCH(Control, control);
    QFETCH(int, index);
    QFETCH(Presses, between);
    QFETCH(bool, shownWhenMade);
    QFETCH(bool, shownWhenDelivered);
    ScriptedWindow w;
    w.window->introTimer().stop(); // only the presses may change the board while we wait
    enter(w, scene);
    auto *button = qobject_cast<QPushButton *>(w.form().widget(control, index));
    QCOMPARE(w.form().isShown(control, index), shownWhenMade);
    QSignalSpy clicks(button, &QAbstractButton::clicked);

    assistivePress(button);
    for (const auto &[clicked, member] : between) {
        if (clicked == Control::OperationButton || clicked == Control::NextProblemButton) { // poses 7 + 8, or 7 x 8
            w.willDraw(8, 10);
            w.willDraw(7, 10);
        }
        w.press(clicked, member);
    }
    QCOMPARE(clicks.count(), 0); // the press is still on its way
    QCOMPARE(w.form().isShown(control, index), shownWhenDelivered);
    const QStringList shownBefore = shownControls(w.form());
    const DrillState stateBefore = w.state();
    const bool testRunning = w.window->countdownTimer().isActive();

    QTRY_COMPARE(clicks.count(), 1); // the press reached the button...
    QCOMPARE(shownControls(w.form()), shownBefore); // ...and changed nothing
    QCOMPARE(w.state(), stateBefore);
    QCOMPARE(w.window->countdownTimer().isActive(), testRunning);
    QVERIFY(w.script.isEmpty());
    QCOMPARE(w.random->exhausted, 0);
}

void AccessibilityTest::shownButtonTakesAssistivePress_data()
{
    QTest::addColumn<Scene>("scene");
    QTest::addColumn<Control>("control");
    QTest::addColumn<int>("index");
    QTest::newRow("addition menu") << Scene::Menu << Control::OperationButton << 0;
    QTest::newRow("answer key 12 during 7 + 5") << Scene::Addition << Control::AnswerKey << 12;
    QTest::newRow("test button once shown") << Scene::TestUnlocked << Control::TestButton << 0;
}

// The same press on a shown button acts as a click would.
void AccessibilityTest::shownButtonTakesAssistivePress()
{
    QFETCH(Scene, scene);
    QFETCH(Control, control);
    QFETCH(int, index);
    ScriptedWindow w;
    enter(w, scene);
    QVERIFY(w.form().isShown(control, index));
    w.willDraw(5, 10);
    w.willDraw(7, 10);
    const DrillState before = w.state();

    assistivePress(w.form().widget(control, index));
    switch (control) {
    case Control::OperationButton:
        QTRY_COMPARE(w.state().problemCount, before.problemCount + 1);
        QVERIFY(w.form().isShown(Control::FirstOnesAndSigns, Symbol::Plus));
        break;
    case Control::AnswerKey:
        QTRY_COMPARE(w.state().correctCount, before.correctCount + 1);
        QVERIFY(w.form().isShown(Control::FirstOnesAndSigns, Symbol::CorrectMark));
        break;
    default:
        QTRY_VERIFY(w.window->countdownTimer().isActive());
        QCOMPARE(w.form().caption(Control::Countdown), QStringLiteral("30"));
        QVERIFY(!w.form().isShown(Control::TestButton));
        break;
    }
}

void AccessibilityTest::spacePressesFocusedMenuButton_data()
{
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("sign");
    QTest::newRow("addition, focused on opening") << 0 << Symbol::Plus;
    QTest::newRow("subtraction, one tab") << 1 << Symbol::Minus;
    QTest::newRow("multiplication, two tabs") << 2 << Symbol::Times;
    QTest::newRow("division, three tabs") << 3 << Symbol::Divide;
}

// Keyboard only: the tab key walks the menu and Space presses the focused button.
void AccessibilityTest::spacePressesFocusedMenuButton()
{
    QFETCH(int, tabs);
    QFETCH(int, sign);
    ScriptedWindow w;
    w.willDraw(3, 10);
    w.willDraw(4, 10);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    QCOMPARE(QApplication::focusWidget(), w.form().widget(Control::OperationButton, 0));
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.form().widget(Control::OperationButton, tabs));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(w.state().problemCount, 1);
    QVERIFY(w.form().isShown(Control::FirstOnesAndSigns, sign));
    QVERIFY(w.form().isShown(Control::NextProblemButton, tabs));
    QVERIFY(!w.form().isShown(Control::OperationButton, tabs));
    QVERIFY(w.script.isEmpty());
}

void AccessibilityTest::heldKeyPressesOnce_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Scene>("scene");
    QTest::addColumn<Control>("focused");
    QTest::addColumn<bool>("presses"); // whether one stroke presses the focused button
    const auto space = QStringLiteral(" ");
    const auto enter = QStringLiteral("\r");
    QTest::newRow("Space on たし算") << int(Qt::Key_Space) << space << Scene::Menu << Control::OperationButton << true;
    QTest::newRow("Return on たし算") << int(Qt::Key_Return) << enter << Scene::Menu << Control::OperationButton << false;
    QTest::newRow("keypad Enter on たし算") << int(Qt::Key_Enter) << enter << Scene::Menu << Control::OperationButton << false;
    QTest::newRow("Space on テスト") << int(Qt::Key_Space) << space << Scene::TestUnlocked << Control::TestButton << true;
    QTest::newRow("Return on テスト") << int(Qt::Key_Return) << enter << Scene::TestUnlocked << Control::TestButton << false;
}

// A key held down does what one stroke of it does: no repeat presses the button the focus has
// moved on to (Return presses no button in this window: it has no default button).
void AccessibilityTest::heldKeyPressesOnce()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(Scene, scene);
    QFETCH(Control, focused);
    QFETCH(bool, presses);
    struct Outcome {
        DrillState before;
        DrillState state;
        QStringList shown;
        bool testRunning;
        bool focusedHidden;
    };
    const auto run = [&](int repeats) {
        ScriptedWindow w;
        enter(w, scene);
        for (int i = 0; i < 12; ++i) // enough for every press a fault might make
            w.willDraw(5, 10);
        w.window->show();
        [&] { QVERIFY(QTest::qWaitForWindowActive(w.window.get())); }();
        w.form().widget(focused, 0)->setFocus();
        const DrillState before = w.state();
        strike(w.window->windowHandle(), key, text, repeats);
        return Outcome{before, w.state(), shownControls(w.form()), w.window->countdownTimer().isActive(),
                       w.form().widget(focused, 0)->isHidden()};
    };
    const Outcome held = run(5);
    if (QTest::currentTestFailed())
        return;
    const Outcome struck = run(0);
    QVERIFY(held.state == struck.state);
    QCOMPARE(held.shown, struck.shown);
    QCOMPARE(held.testRunning, struck.testRunning);
    // The stroke itself: it presses the focused button, which goes away, or changes nothing.
    QCOMPARE(struck.focusedHidden, presses);
    QCOMPARE(struck.state == struck.before, !presses);
    QCOMPARE(struck.testRunning, presses && scene == Scene::TestUnlocked);
}

void AccessibilityTest::tabGoesOnFromTheLastKey_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<Controls>("walk"); // from the last key, one Tab each, round to the first key
    const std::pair back{Control::BackButton, 0};
    const std::pair selector{Control::FixedOperandButton, 0};
    const auto next = [](Operation o) { return std::pair{Control::NextProblemButton, int(o)}; };
    const std::pair firstKey{Control::AnswerKey, 0};
    const std::pair lastKey{Control::AnswerKey, 20};
    // The tab indexes: keys 35-55, つぎのもんだい of addition 56, the back button 89, the selector
    // 90, つぎのもんだい of subtraction 92, the tens and ones keys 93-112, つぎのもんだい of
    // multiplication 115 and of division 116. The order of the roles would agree for addition only.
    QTest::newRow("addition") << int(Operation::Addition)
                              << Controls{lastKey, next(Operation::Addition), back, selector, firstKey};
    QTest::newRow("subtraction") << int(Operation::Subtraction)
                                 << Controls{lastKey, back, selector, next(Operation::Subtraction), firstKey};
    QTest::newRow("multiplication") << int(Operation::Multiplication)
                                    << Controls{{Control::OnesKey, 9}, next(Operation::Multiplication), back,
                                                selector, {Control::TensKey, 0}};
    QTest::newRow("division") << int(Operation::Division)
                              << Controls{lastKey, back, selector, next(Operation::Division), firstKey};
}

// Keyboard only, in each operation's board: from the last key the Tab key goes on in the window's
// tab order through the shown controls, and round to the first key.
void AccessibilityTest::tabGoesOnFromTheLastKey()
{
    QFETCH(int, operation);
    QFETCH(Controls, walk);
    ScriptedWindow w;
    w.script << 0.5 << 0.5; // each operation draws its two operands
    w.window->show();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    w.press(Control::OperationButton, operation);
    QVERIFY(w.script.isEmpty());
    QVERIFY(w.form().isShown(walk.first().first, walk.first().second));
    w.form().widget(walk.first().first, walk.first().second)->setFocus(Qt::TabFocusReason);
    for (qsizetype i = 1; i < walk.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focused = QApplication::focusWidget();
        QWidget *expected = w.form().widget(walk[i].first, walk[i].second);
        QVERIFY2(focused == expected,
                 qPrintable(QStringLiteral("Tab %1 went to %2, not %3")
                                .arg(i)
                                .arg(focused ? focused->objectName() : QStringLiteral("nothing"))
                                .arg(expected->objectName())));
    }
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
