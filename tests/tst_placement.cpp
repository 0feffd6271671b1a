// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window opens: at its fixed place where it fits on the screen, and otherwise moved
// just enough to lie on the screen's available area, its frame included. The real program on
// an X server at several scales is started in tst_startup.

#include "testsupport.h"

#include "windowplacement.h"

#include <QScreen>
#include <QWindow>
#include <QtTest>

class PlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void fitted_data();
    void fitted();
    void realWindowKeepsItsFrameOnTheScreen();
};

void PlacementTest::fitted_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("topLeft");
    // The window at scale 1 with a two-pixel frame, as it opens today.
    const QRect window(173, 155, 683, 450);
    QTest::newRow("fits") << window << QRect(0, 0, 1280, 984) << window.topLeft();
    QTest::newRow("fits to the last pixel") << window << QRect(0, 0, 856, 605) << window.topLeft();
    // 1366 x 768 at 125 %, less a 40-pixel taskbar; a 31-unit title bar above the client area.
    QTest::newRow("too low") << QRect(167, 126, 695, 485) << QRect(0, 0, 1093, 582) << QPoint(167, 97);
    QTest::newRow("too far right") << window << QRect(0, 0, 800, 1024) << QPoint(117, 155);
    QTest::newRow("too low and too far right") << window << QRect(0, 0, 800, 600) << QPoint(117, 150);
    QTest::newRow("left of a panel on the left") << window << QRect(200, 0, 1080, 1024) << QPoint(200, 155);
    QTest::newRow("under a panel at the top") << window << QRect(0, 160, 1280, 864) << QPoint(173, 160);
    QTest::newRow("too far right on a screen left of the primary")
        << QRect(-500, 155, 683, 450) << QRect(-1024, 0, 1024, 768) << QPoint(-683, 155);
    // Scale 2 on 1280 x 1024 (640 x 512 units): too wide, and too low.
    QTest::newRow("wider than the area") << window << QRect(0, 0, 640, 512) << QPoint(0, 62);
    QTest::newRow("higher than the area") << window << QRect(0, 0, 1920, 400) << window.topLeft() - QPoint(0, 155);
    // Scale 3 on 1280 x 1024.
    QTest::newRow("larger in both directions") << window << QRect(0, 0, 427, 341) << QPoint(0, 0);
    QTest::newRow("larger in both, the area away from the origin") << window << QRect(100, 50, 427, 341) << QPoint(100, 50);
}

void PlacementTest::fitted()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, area);
    QFETCH(QPoint, topLeft);
    QCOMPARE(WindowPlacement::fitted(frame, area), topLeft);
}

// The offscreen platform gives windows a frame, and a screen narrower than the opening place
// needs: shown, the window moves left until its frame's right edge meets the screen's, and
// stays at its height, which fits.
void PlacementTest::realWindowKeepsItsFrameOnTheScreen()
{
    ScriptedWindow w;
    const QRect area = w.window->screen()->availableGeometry();
    QCOMPARE(w.window->geometry(), QRect(175, 157, 679, 446)); // not moved before it is shown
    QVERIFY2(area.right() < 175 + 679 && area.bottom() > 157 + 446,
             qPrintable(QStringLiteral("this test needs a screen narrower than 854 and higher than 603 units, not %1 x %2")
                            .arg(area.width()).arg(area.height())));
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    const QMargins frame = w.window->windowHandle()->frameMargins();
    QVERIFY2(!frame.isNull(), "this test needs a platform that tells the frame");
    QCOMPARE(w.window->frameGeometry(), w.window->geometry().marginsAdded(frame));
    QCOMPARE(w.window->frameGeometry().right(), area.right());
    QCOMPARE(w.window->geometry().top(), 157);
    QCOMPARE(w.window->size(), QSize(679, 446));
}

QTEST_MAIN(PlacementTest)
#include "tst_placement.moc"
