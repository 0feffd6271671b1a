// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include "announcer.h"
#include "picturebox.h"
#include "spokenwords.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <limits>

namespace {

constexpr char ReadingPositionProperty[] = "shisokuReadingPosition";
constexpr char HiddenByProperty[] = "shisokuHiddenBy";

QList<QWidget *> hidersOf(const QWidget *widget)
{
    QList<QWidget *> hiders;
    for (const QVariant &hider : widget->property(HiddenByProperty).toList())
        hiders << qobject_cast<QWidget *>(hider.value<QObject *>());
    return hiders;
}

// Whether a shown picture box stacked above `widget` hides it: the learner does not see it, so
// it is not read either.
bool isCovered(const QWidget *widget)
{
    const QList<QWidget *> hiders = hidersOf(widget);
    return std::any_of(hiders.begin(), hiders.end(), [](const QWidget *above) { return above && !above->isHidden(); });
}

// A picture box as assistive technology sees it: a graphic whose name says what it shows, and
// whose image interface gives the picture's natural size (the box may cut it).
class PictureBoxAccessible final : public QAccessibleWidget, public QAccessibleImageInterface
{
public:
    explicit PictureBoxAccessible(PictureBox *box)
        : QAccessibleWidget(box, QAccessible::Graphic)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ImageInterface)
            return static_cast<QAccessibleImageInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (!state.invisible && isCovered(box()))
            state.invisible = true;
        return state;
    }

    QString imageDescription() const override { return text(QAccessible::Name); }
    QSize imageSize() const override { return box()->picture().deviceIndependentSize().toSize(); }
    QPoint imagePosition() const override { return box()->mapToGlobal(box()->contentsRect().topLeft()); }

private:
    PictureBox *box() const { return static_cast<PictureBox *>(widget()); }
};

// A container whose children a screen reader meets in reading order, as the layout table gives
// it. The widgets themselves are ordered for stacking (labels first, then by tab index), which
// would read "7 たす は 5". The order is looked up again only when a child is added or removed,
// which after start-up never happens.
class ReadingOrderContainer final : public QAccessibleWidget
{
public:
    explicit ReadingOrderContainer(QWidget *container)
        : QAccessibleWidget(container)
    {
    }

    int childCount() const override { return int(ordered().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> &children = ordered();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children[index]);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return int(ordered().indexOf(static_cast<QWidget *>(child->object())));
    }

private:
    const QList<QWidget *> &ordered() const
    {
        const QList<QWidget *> children = widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        if (children != m_children) {
            m_children = children;
            m_ordered = children;
            // Widgets outside the table (none today) keep their stacking order, after the rest.
            const auto position = [](const QWidget *w) {
                const QVariant place = w->property(ReadingPositionProperty);
                return place.isValid() ? place.toInt() : std::numeric_limits<int>::max();
            };
            std::stable_sort(m_ordered.begin(), m_ordered.end(),
                             [&](const QWidget *a, const QWidget *b) { return position(a) < position(b); });
        }
        return m_ordered;
    }

    mutable QList<QWidget *> m_children; // in stacking order, as last seen
    mutable QList<QWidget *> m_ordered;
};

// The window: its widgets, then the announcer's notification, which belongs to the tree without
// being a widget.
class WindowAccessible final : public QAccessibleWidget
{
public:
    explicit WindowAccessible(QWidget *window)
        : QAccessibleWidget(window, QAccessible::Window)
    {
    }

    int childCount() const override { return QAccessibleWidget::childCount() + (notification() ? 1 : 0); }

    QAccessibleInterface *child(int index) const override
    {
        if (index == QAccessibleWidget::childCount() && notification())
            return QAccessible::queryAccessibleInterface(notification());
        return QAccessibleWidget::child(index);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (child && child->object() && child->object() == notification())
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    QObject *notification() const
    {
        const auto *announcer = widget()->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly);
        return announcer ? announcer->current() : nullptr;
    }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (!object->isWidgetType() || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String(PictureBox::staticMetaObject.className()))
        return new PictureBoxAccessible(static_cast<PictureBox *>(widget));
    // Qt describes a plain top-level widget as a mere client area; the window is a window, so a
    // screen reader announces its title when it opens.
    if (widget->isWindow() && object->metaObject()->superClass() == &QWidget::staticMetaObject)
        return new WindowAccessible(widget);
    // The plain widgets that hold the controls: the client area and the stage's inner area.
    if (object->metaObject() == &QWidget::staticMetaObject && !widget->isWindow())
        return new ReadingOrderContainer(widget);
    return nullptr;
}

// Drops the interface of `widget`, if it has one; the next query makes a fresh one.
void forget(QWidget *widget)
{
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

// Qt tells assistive technology only that a widget is "showing" when it appears, never that it
// is "visible", and a screen reader keeps the "not visible" it read while the widget was hidden:
// its reading of the whole window would leave the control out. So a control that appears is a
// fresh accessible object, whose state the screen reader reads anew.
void Accessibility::aboutToShow(QWidget *widget)
{
    if (QAccessible::isActive() && widget->isHidden())
        forget(widget);
}

void Accessibility::shown(QWidget *widget)
{
    if (!QAccessible::isActive() || !qobject_cast<PictureBox *>(widget))
        return;
    // The pictures it now covers leave the screen for the learner.
    for (QObject *sibling : widget->parentWidget()->children()) {
        auto *below = qobject_cast<PictureBox *>(sibling);
        if (below && !below->isHidden() && hidersOf(below).contains(widget)) {
            QAccessibleEvent gone(below, QAccessible::ObjectHide);
            QAccessible::updateAccessibility(&gone);
        }
    }
}

void Accessibility::placeInReadingOrder(QWidget *widget, int position)
{
    widget->setProperty(ReadingPositionProperty, position);
}

void Accessibility::setHiddenBy(QWidget *widget, const QList<QWidget *> &hiders)
{
    QVariantList list;
    for (QWidget *hider : hiders)
        list << QVariant::fromValue(static_cast<QObject *>(hider));
    widget->setProperty(HiddenByProperty, list);
}

void Accessibility::describe(QWidget *widget, const SpokenWords::Description &words)
{
    static const bool factoryInstalled = (QAccessible::installFactory(factory), true);
    Q_UNUSED(factoryInstalled);

    if (!words.name.empty())
        widget->setAccessibleName(QString::fromStdString(words.name));
    if (!words.description.empty())
        widget->setAccessibleDescription(QString::fromStdString(words.description));
}
