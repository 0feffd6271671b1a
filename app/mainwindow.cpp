// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow.h"

#include "form.h"
#include "formdefinition.h"
#include "pictures.h"
#include "randomsource.h"
#include "windowplacement.h"

#include <QApplication>
#include <QIcon>
#include <QShowEvent>

MainWindow::MainWindow(std::unique_ptr<RandomSource> random, QWidget *parent)
    : QWidget(parent)
    , m_random(random ? std::move(random) : std::make_unique<ClockSeededRandom>())
    , m_client(new QWidget(this))
    , m_form(new Form(m_client))
    , m_drill(*m_form, m_state, *m_random)
    , m_timedTest(*m_form, m_state, m_drill, m_timer2)
    , m_intro(*m_form, m_state, m_timer1)
    , m_announcer(new Announcer(*m_form, this))
{
    setObjectName(QStringLiteral("四則計算"));
    setWindowTitle(QString::fromUtf8(FormDefinition::WindowTitle));
    setWindowIcon(Pictures::appIcon());

    // White everywhere, also where the user enlarges the window beyond the layout.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    const QSize clientSize = m_client->size();
    setGeometry(QRect(openingPosition(), clientSize)); // the client area, without the frame

    connect(m_form, &Form::pressed, this, &MainWindow::dispatch);

    // Both timers run from creation; the load handler stops the countdown before its first tick,
    // and the opening stops its own timer once the stage is gone for good.
    m_timer1.setInterval(FormDefinition::IntroTimerMs);
    m_timer2.setInterval(FormDefinition::CountdownTimerMs);
    m_timer2.setTimerType(Qt::PreciseTimer); // 31 ticks must take 31 s, not 31 s plus drift
    connect(&m_timer1, &QTimer::timeout, this, [this] { m_intro.tick(); });
    connect(&m_timer2, &QTimer::timeout, this, &MainWindow::countdownTick);
    m_timer1.start();
    m_timer2.start();

    load();
}

MainWindow::~MainWindow() = default;

void MainWindow::describeApplication()
{
    QApplication::setApplicationName(QStringLiteral("shisoku-keisan"));
    // Equal to the title, so platforms that append the display name to titles leave it alone.
    QApplication::setApplicationDisplayName(QString::fromUtf8(FormDefinition::WindowTitle));
    // The menu entry's id, so that docks match the window to its entry and icon.
    QApplication::setDesktopFileName(QStringLiteral(SHISOKU_APP_ID));
}

QPoint MainWindow::openingPosition() const
{
    return {m_form->toPixels(FormDefinition::ClientLeft), m_form->toPixels(FormDefinition::ClientTop)};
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

// Puts the freshly created window into its first state: the operation menu, random operands,
// no test and no way back.
void MainWindow::load()
{
    m_drill.ClearBoard();
    m_state.fixedOperand = 0;
    m_drill.showFixedOperand();
    m_form->hide(Control::Command8);
    m_form->hide(Control::Command4);
    m_form->hide(Control::Label7);
    m_timer2.stop();
    m_form->focusFirstInTabOrder();
}

void MainWindow::countdownTick()
{
    m_announcer->narrate([this] { m_timedTest.tick(); });
}

// Every press is heard as well as seen: the announcer tells a screen reader what it changed.
void MainWindow::dispatch(Control control, int index)
{
    const bool posesProblem = control == Control::command3 || control == Control::Command2;
    m_announcer->narrate([this, control, index] { handle(control, index); }, posesProblem);
}

void MainWindow::handle(Control control, int index)
{
    switch (control) {
    case Control::Command1:
        return m_drill.pressAnswer(index);
    case Control::Command6:
        return m_drill.pressTens(index);
    case Control::Command7:
        return m_drill.pressOnes(index);
    case Control::command3:
        return m_drill.chooseOperation(Operation(index));
    case Control::Command2:
        return m_drill.nextProblem(Operation(index));
    case Control::Command4:
        return m_drill.backToMenu();
    case Control::Command5:
        return m_drill.stepFixedOperand();
    case Control::Command8:
        return m_timedTest.pressTestButton();
    default:
        return; // labels and picture boxes have no press handler
    }
}
