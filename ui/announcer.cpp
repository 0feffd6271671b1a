// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcer.h"

#include "form.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QStringList>
#include <QWidget>

namespace {

// The accessible name of the shown member of `control` among `members`, or an empty text.
QString shownName(const Form &form, Control control, std::initializer_list<int> members)
{
    for (int i : members) {
        if (form.isShown(control, i))
            return form.widget(control, i)->accessibleName();
    }
    return {};
}

QString shownDigit(const Form &form, Control control)
{
    return shownName(form, control, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
}

QString shownCaption(const Form &form, Control control)
{
    return form.isShown(control) ? form.caption(control) : QString();
}

// One message: an object whose only business is to be shown once with its text.
class Notification final : public QObject
{
public:
    Notification(const QString &text, QObject *parent)
        : QObject(parent)
        , text(text)
    {
    }
    const QString text;
    bool shown = true;
};

class NotificationAccessible final : public QAccessibleObject
{
public:
    NotificationAccessible(Notification *notification, QWidget *window)
        : QAccessibleObject(notification)
        , m_window(window)
    {
    }

    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_window); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? notification()->text : QString();
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !notification()->shown;
        return s;
    }

private:
    Notification *notification() const { return static_cast<Notification *>(object()); }
    QWidget *m_window;
};

void send(QObject *object, QAccessible::Event type)
{
    QAccessibleEvent event(object, type);
    QAccessible::updateAccessibility(&event);
}

} // namespace

BoardReading::BoardReading(const Form &form)
{
    const QString sign = shownName(form, Control::Picture2,
                                   {Symbol::Plus, Symbol::Minus, Symbol::Times, Symbol::Divide});
    const QString first = shownDigit(form, Control::Picture6) + shownDigit(form, Control::Picture2);
    const QString second = shownDigit(form, Control::Picture3);
    if (!sign.isEmpty() && !first.isEmpty() && !second.isEmpty()) {
        problem = QStringList{first, sign, second, shownName(form, Control::Picture2, {Symbol::Equals})}
                      .join(QLatin1Char(' '))
                      .trimmed();
    }
    mark = shownName(form, Control::Picture2, {Symbol::WrongMark, Symbol::CorrectMark});
    rightAnswer = shownDigit(form, Control::Picture4) + shownDigit(form, Control::Picture5);
    scoreShown = form.isShown(Control::Label4);
    correct = shownCaption(form, Control::Label2);
    wrong = shownCaption(form, Control::Label3);
    score = shownCaption(form, Control::Label4);
    countdownShown = form.isShown(Control::Label7);
    countdown = form.caption(Control::Label7);
    testButtonShown = form.isShown(Control::Command8);
    selector = form.caption(Control::Command5);
}

Announcer::Announcer(const Form &form, QWidget *window)
    : QObject(window)
    , m_form(form)
    , m_window(window)
{
}

Announcer::~Announcer() = default;

void Announcer::announce(const QString &text)
{
    if (text.isEmpty())
        return;
    // The previous message leaves the tree before the next one arrives, so that a screen
    // reader meets each message once and never an outdated one.
    if (auto *previous = static_cast<Notification *>(m_current.data())) {
        previous->shown = false;
        send(previous, QAccessible::ObjectHide);
        send(previous, QAccessible::ObjectDestroyed);
        delete previous;
    }
    auto *notification = new Notification(text, this);
    QAccessible::registerAccessibleInterface(new NotificationAccessible(notification, m_window));
    m_current = notification;
    send(notification, QAccessible::ObjectCreated);
    send(notification, QAccessible::ObjectShow);
#ifdef Q_OS_WIN
    // Qt's UI Automation bridge passes none of those events on. A change of an object's value to
    // a text it raises as a UI Automation notification event (Windows 10 1709 and later), which
    // Narrator and NVDA speak at once.
    QAccessibleValueChangeEvent spoken(notification, text);
    QAccessible::updateAccessibility(&spoken);
#endif
}

QString Announcer::message(const BoardReading &before, const BoardReading &after, bool posesProblem)
{
    QStringList said;
    const bool testStarts = after.countdownShown
        && (!before.countdownShown || after.countdown.toInt() > before.countdown.toInt());
    const bool testEnds = before.countdownShown && !after.countdownShown;

    if (posesProblem && !after.problem.isEmpty())
        said << after.problem;

    // An answer: the mark it brought to sight, or the count it changed when the learner already
    // sees that mark. A press that changes nothing on the board says nothing.
    QString mark;
    if (after.mark != before.mark)
        mark = after.mark;
    else if (!posesProblem && !testStarts && after.correct != before.correct && !after.correct.isEmpty())
        mark = QStringLiteral("せいかい");
    else if (!posesProblem && !testStarts && after.wrong != before.wrong && !after.wrong.isEmpty())
        mark = QStringLiteral("まちがい");
    if (!mark.isEmpty()) {
        said << mark;
        if (!after.rightAnswer.isEmpty())
            said << QStringLiteral("こたえは ") + after.rightAnswer;
        if (after.scoreShown) {
            said << QStringLiteral("せいかい %1、まちがい %2、とくてん %3")
                        .arg(after.correct, after.wrong, after.score);
        }
    }

    if (testStarts)
        said << QStringLiteral("テスト。%1びょう").arg(after.countdown);
    if (testEnds) {
        said << QStringLiteral("テスト おわり");
        if (after.scoreShown && after.score != before.score)
            said << after.score;
    }
    if (after.testButtonShown && !before.testButtonShown)
        said << QStringLiteral("テストが できます");
    if (after.selector != before.selector && !testStarts)
        said << QStringLiteral("れんしゅうするかず ") + after.selector;
    return said.join(QStringLiteral("。"));
}
