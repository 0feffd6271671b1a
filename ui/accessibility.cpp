// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include "announcer.h"
#include "picturebox.h"
#include "spokenwords.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QWidget>
#include <algorithm>

namespace {

// Whether the picture box `above` hides most of `below`, as the cross hides the ring.
bool covers(const QWidget *above, const QWidget *below)
{
    const QRect place = below->geometry();
    const QRect overlap = place & above->geometry();
    return qint64(overlap.width()) * overlap.height() * 10 >= qint64(place.width()) * place.height() * 9;
}

// Whether `widget` lies under a shown picture box stacked above it: the learner does not see it,
// so it is not read either.
bool isCovered(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    if (!parent)
        return false;
    const QObjectList &siblings = parent->children(); // in stacking order, lowest first
    for (qsizetype i = siblings.indexOf(widget) + 1; i > 0 && i < siblings.size(); ++i) {
        const auto *above = qobject_cast<const PictureBox *>(siblings[i]);
        if (above && !above->isHidden() && covers(above, widget))
            return true;
    }
    return false;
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

// A container whose children a screen reader meets in reading order: line by line from the
// top, left to right within a line. The widgets themselves are ordered for stacking (labels
// first, then by tab index), which would read "7 たす は 5". The order is worked out again only
// when a child is added or moved, which after start-up never happens.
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
        QList<QRect> places;
        places.reserve(children.size());
        for (const QWidget *child : children)
            places << child->geometry();
        if (children != m_children || places != m_places) {
            m_children = children;
            m_places = places;
            m_ordered = readingOrder(children);
        }
        return m_ordered;
    }

    static QList<QWidget *> readingOrder(QList<QWidget *> widgets)
    {
        std::stable_sort(widgets.begin(), widgets.end(), [](QWidget *a, QWidget *b) {
            return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
        });
        // A widget joins the line of the widget above it when its top lies less than a third of
        // the smaller height below that line's first widget: the signs of a problem sit a little
        // lower than its digits, while the rows of keys lie a whole key apart.
        QList<QList<QWidget *>> lines;
        for (QWidget *w : widgets) {
            const QWidget *anchor = lines.isEmpty() ? nullptr : lines.last().first();
            if (!anchor || w->y() - anchor->y() >= std::min(w->height(), anchor->height()) / 3)
                lines.append(QList<QWidget *>());
            lines.last().append(w);
        }
        QList<QWidget *> ordered;
        for (QList<QWidget *> &line : lines) {
            std::stable_sort(line.begin(), line.end(), [](QWidget *a, QWidget *b) {
                return a->x() != b->x() ? a->x() < b->x() : a->y() < b->y();
            });
            ordered.append(line);
        }
        return ordered;
    }

    mutable QList<QWidget *> m_children; // in stacking order, as last seen
    mutable QList<QRect> m_places;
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

// Labels whose caption is a bare number: their name says what the number counts ("せいかい 3"),
// since a screen reader reading the whole window reads names, not descriptions.
constexpr char CountedRoleProperty[] = "shisokuCountedRole";

class CountLabelAccessible final : public QAccessibleWidget
{
public:
    CountLabelAccessible(QLabel *label, Control role)
        : QAccessibleWidget(label, QAccessible::StaticText)
        , m_role(role)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const QString caption = static_cast<QLabel *>(widget())->text();
        return QString::fromStdString(SpokenWords::nameWithCaption(m_role, caption.toStdString()));
    }

private:
    Control m_role;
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
    if (auto *label = qobject_cast<QLabel *>(widget); label && label->property(CountedRoleProperty).isValid())
        return new CountLabelAccessible(label, Control(label->property(CountedRoleProperty).toInt()));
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
        if (sibling == widget)
            break;
        auto *below = qobject_cast<PictureBox *>(sibling);
        if (below && !below->isHidden() && covers(widget, below)) {
            QAccessibleEvent gone(below, QAccessible::ObjectHide);
            QAccessible::updateAccessibility(&gone);
        }
    }
}

void Accessibility::describe(QWidget *widget, Control control, const SpokenWords::Description &words)
{
    static const bool factoryInstalled = (QAccessible::installFactory(factory), true);
    Q_UNUSED(factoryInstalled);

    if (!words.counts.empty()) {
        widget->setProperty(CountedRoleProperty, int(control));
        forget(widget); // Qt may have described the label while it was being built
    }
    if (!words.name.empty())
        widget->setAccessibleName(QString::fromStdString(words.name));
    if (!words.description.empty())
        widget->setAccessibleDescription(QString::fromStdString(words.description));
}
