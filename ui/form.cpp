// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form.h"

#include "accessibility.h"
#include "captionbutton.h"
#include "fonts.h"
#include "layout.h"
#include "picturebox.h"
#include "spokenwords.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>

namespace {

// Turns a layout colour into a QColor. The system sources are read from the client's palette as it
// was at build time, so later palette changes are not followed. A fixed colour uses its stored
// rgb; QColor(QRgb) ignores the alpha byte, so the default 0xFFFFFF gives opaque white.
QColor resolve(const Colour &colour, const QPalette &system)
{
    switch (colour.source) {
    case Colour::SystemButtonText:
        return system.color(QPalette::ButtonText);
    case Colour::SystemWindowBackground:
        return system.color(QPalette::Base); // the background of text areas: white by default
    case Colour::Fixed:
        break;
    }
    return QColor(QRgb(colour.rgb));
}

// Only Centre is treated specially; every other alignment value becomes top-left.
Qt::Alignment toQt(Alignment alignment)
{
    return alignment == Alignment::Centre ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop;
}

} // namespace

// m_dpi is set from the client's logical horizontal resolution before build() runs, because every
// geometry call there goes through toPixels.
Form::Form(QWidget *client)
    : QObject(client)
    , m_client(client)
    , m_classicStyle(QStyleFactory::create(QStringLiteral("Windows")))
    , m_dpi(client->logicalDpiX())
{
    // The font substitutions are installed before build(), so the caption fonts set on each
    // control already have their Japanese fallbacks.
    installFontSubstitutions();
    build();
}

Form::~Form() = default;

// 1440 twips make one logical inch. For example, 10188 twips at 96 dpi give 679.2, which rounds to
// 679 pixels.
int Form::toPixels(int twips) const
{
    return qRound(twips * m_dpi / 1440.0);
}

void Form::build()
{
    // Each control's member list is sized first, so the indexed store below and the stage lookup
    // inside the loop find their slots.
    for (int c = 0; c < ControlCount; ++c)
        m_controls[c].resize(Layout::memberCount(Control(c)));

    // Later siblings lie above earlier ones, so the widgets are made in stacking order. Buttons
    // are stacked by tab index, so Qt's focus chain follows the tab order without further work.
    const QPalette system = m_client->palette();
    for (const ControlRow *row : Layout::stackingOrder()) {
        const ControlStyle &style = *row->style;
        // This looks up the stage's widget while the loop is still running, so the stage's row
        // must come before any row inside it in stacking order.
        QWidget *parent = Layout::isInsideStage(row->control)
            ? static_cast<PictureBox *>(widget(Control::IntroStage))->innerArea()
            : m_client;
        const QString content = QString::fromUtf8(row->content);
        QWidget *w = nullptr;

        switch (style.kind) {
        case ControlKind::Button: {
            auto *button = new CaptionButton(content, parent);
            button->setStyle(m_classicStyle.get());
            button->setAutoDefault(false);
            QPalette palette = button->palette();
            palette.setColor(QPalette::Button, resolve(style.background, system));
            button->setPalette(palette);
            const Control control = row->control;
            const int index = row->index;
            // An assistive press arrives about 100 ms after it is made (Qt animates it), and by
            // then a click may have shown or hidden the button: a press counts only if the
            // button was shown when it was made and has stayed shown until it arrives.
            connect(button, &QAbstractButton::pressed, this, [this, button] {
                if (!button->isHidden())
                    m_pressedWhileShown.insert(button);
            });
            connect(button, &QAbstractButton::clicked, this, [this, button, control, index] {
                // remove() is true only if the button's press was recorded and setShown has not
                // cleared it since a hide. So a click with no press made while shown, or a button
                // hidden in between, emits nothing.
                if (m_pressedWhileShown.remove(button) && !button->isHidden())
                    emit pressed(control, index);
            });
            // Buttons are appended in stacking order, which follows their tab index, so this list
            // is the tab order.
            m_tabOrder.append(button);
            w = button;
            break;
        }
        case ControlKind::Label: {
            auto *label = new QLabel(content, parent);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(toQt(style.alignment));
            label->setAutoFillBackground(true);
            QPalette palette = label->palette();
            palette.setColor(QPalette::Window, resolve(style.background, system));
            palette.setColor(QPalette::WindowText, resolve(style.text, system));
            label->setPalette(palette);
            w = label;
            break;
        }
        case ControlKind::PictureBox: {
            auto *box = new PictureBox(parent);
            if (style.sunkenFrame)
                box->setSunkenFrame(m_classicStyle.get());
            box->setAsset(row->content);
            w = box;
            break;
        }
        }

        // A point size of 0 keeps the font inherited from the parent.
        if (style.pointSize > 0)
            w->setFont(captionFont(style.pointSize, style.bold));
        Accessibility::describe(w, SpokenWords::of(row->control, row->index));
        w->setObjectName(QString::fromStdString(memberName(row->control, row->index)));
        w->setGeometry(toPixels(row->left), toPixels(row->top), toPixels(row->width),
                       toPixels(row->height));
        w->setVisible(true); // every control starts shown; the load handler hides what it must
        m_controls[int(row->control)][row->index] = w;
    }

    // Chains each button to the next one; with fewer than two buttons nothing is chained.
    for (qsizetype i = 1; i < m_tabOrder.size(); ++i)
        QWidget::setTabOrder(m_tabOrder[i - 1], m_tabOrder[i]);

    // A control's reading position is its index in the layout's reading order.
    const auto reading = Layout::readingOrder();
    for (std::size_t position = 0; position < reading.size(); ++position)
        Accessibility::placeInReadingOrder(widget(reading[position]->control, reading[position]->index), int(position));
    for (const ControlRow &row : Layout::rows()) {
        QList<QWidget *> hiders;
        for (const ControlRow *above : Layout::hiddenBy(row))
            hiders << widget(above->control, above->index);
        // Only rows with at least one hider get the property. For the others, the accessibility
        // layer finds no hider and never reports them as covered.
        if (!hiders.isEmpty())
            Accessibility::setHiddenBy(widget(row.control, row.index), hiders);
    }

    // At 96 dpi, 10188 × 6684 twips make 679 × 446 pixels.
    m_client->setFixedSize(toPixels(Layout::ClientWidth),
                           toPixels(Layout::ClientHeight));
}

QWidget *Form::widget(Control control, int index) const
{
    const auto &members = m_controls[int(control)];
    Q_ASSERT_X(index >= 0 && index < members.size(), roleName(control), "no such member");
    // If the assertion is compiled out, value() returns null for an index outside the list.
    return members.value(index);
}

void Form::apply(const BoardChange &change)
{
    QWidget *w = widget(change.control, change.index);
    // isHidden() equal to change.shown means the widget is in the opposite state, so it is only
    // toggled when it actually changes.
    if (w->isHidden() == change.shown)
        setShown(w, change.shown);
    // Only member 0 carries a caption; other members change their visibility only.
    if (change.index != 0)
        return;
    const QString caption = QString::fromUtf8(change.caption.data(), qsizetype(change.caption.size()));
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (label->text() != caption)
            label->setText(caption);
        // A count is named with what it counts ("せいかい 3"); other labels by their caption.
        QString name = QString::fromUtf8(change.spokenName.data(), qsizetype(change.spokenName.size()));
        // An empty accessible name lets Qt fall back to the label's text.
        if (name == caption)
            name.clear(); // Qt names the label by its text
        if (label->accessibleName() != name)
            label->setAccessibleName(name);
    } else if (auto *button = qobject_cast<QAbstractButton *>(w); button && button->text() != caption) {
        button->setText(caption);
    }
}

void Form::setShown(QWidget *w, bool shown)
{
    // The accessible interface must be dropped while the widget is still hidden, and covered
    // pictures can only be reported once it is visible. Hiding a widget also discards any press it
    // has pending.
    if (shown)
        Accessibility::aboutToShow(w);
    else
        m_pressedWhileShown.remove(w);
    w->setVisible(shown);
    if (shown)
        Accessibility::shown(w);
}

bool Form::isShown(Control control, int index) const
{
    // This uses the widget's own hidden flag, so a member counts as shown even while the window is
    // off screen.
    return !widget(control, index)->isHidden();
}

QString Form::caption(Control control, int index) const
{
    QWidget *w = widget(control, index);
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    // Picture boxes have no caption and give an empty string.
    return {};
}

void Form::focusFirstInTabOrder()
{
    // If no button is both shown and enabled, the focus stays where it was.
    for (QWidget *w : std::as_const(m_tabOrder)) {
        if (!w->isHidden() && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}
