// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow.h"

#include "announcer.h"
#include "form.h"
#include "layout.h"
#include "pictures.h"
#include "randomsource.h"
#include "windowplacement.h"

#include <QAccessible>
#include <QApplication>
#include <QIcon>
#include <QShowEvent>

MainWindow::MainWindow(std::unique_ptr<RandomSource> random, Clock clock, QWidget *parent)
    : QWidget(parent)
    , m_random(random ? std::move(random) : std::make_unique<ClockSeededRandom>())
    , m_clock(clock ? std::move(clock) : Clock([this] { return Milliseconds(m_started.elapsed()); }))
    , m_client(new QWidget(this))
    , m_form(new Form(m_client))
    , m_session(m_introAlarm, m_countdownAlarm, *m_random)
    , m_announcer(new Announcer(this))
{
    setObjectName(QString::fromUtf8(Layout::ApplicationName));
    setWindowTitle(QString::fromUtf8(Layout::WindowTitle));
    setWindowIcon(Pictures::appIcon());

    // White everywhere, also where the user enlarges the window beyond the layout.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    const QSize clientSize = m_client->size();
    setGeometry(QRect(openingPosition(), clientSize)); // the client area, without the frame

    connect(m_form, &Form::pressed, this, &MainWindow::dispatch);

    // The form draws every change of the session's board from here on.
    m_session.board().changed = [this](const BoardChange &change) { m_form->apply(change); };

    // The session works out from the time what fell due, so a timer that wakes early or late
    // never shortens or stretches a second; a precise timer just keeps each second on time.
    m_countdownTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_introTimer, &QTimer::timeout, this, [this] { m_session.introTick(now()); });
    connect(&m_countdownTimer, &QTimer::timeout, this, &MainWindow::countdownTick);

    m_started.start();
    m_session.load(now());
    m_form->focusFirstInTabOrder();
}

MainWindow::~MainWindow() = default;

void MainWindow::describeApplication()
{
    QApplication::setApplicationName(QStringLiteral("shisoku-keisan"));
    // Equal to the title, so platforms that append the display name to titles leave it alone.
    QApplication::setApplicationDisplayName(QString::fromUtf8(Layout::WindowTitle));
    // The menu entry's id, so that docks match the window to its entry and icon.
    QApplication::setDesktopFileName(QStringLiteral(SHISOKU_APP_ID));
}

QPoint MainWindow::openingPosition() const
{
    return {m_form->toPixels(Layout::ClientLeft), m_form->toPixels(Layout::ClientTop)};
}

// The show event comes once the native window exists, so its frame is known where the platform
// tells it, and before the window reaches the screen, so the move is never seen.
void MainWindow::showEvent(QShowEvent *event)
{
    if (!m_placed && !event->spontaneous()) {
        m_placed = true;
        WindowPlacement::keepOnScreen(this);
    }
    QWidget::showEvent(event);
}

// Every press and tick is heard as well as seen: the session says what it changed, worked out
// only while a screen reader listens.
void MainWindow::countdownTick()
{
    m_session.setNarrating(QAccessible::isActive());
    m_announcer->announce(QString::fromStdString(m_session.countdownTick(now())));
}

void MainWindow::dispatch(Control control, int index)
{
    m_session.setNarrating(QAccessible::isActive());
    m_announcer->announce(QString::fromStdString(m_session.press(control, index, now())));
}
