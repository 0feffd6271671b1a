// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window opens: at its fixed place where it fits on the screen, and otherwise moved
// just enough to lie on the screen's available area, its frame included; where it is larger
// than that area at the screen's scale, at the largest scale that fits. The real program on an X
// server at several scales is started in tst_startup.

#include "testsupport.h"

#include "windowplacement.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <QtTest>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

namespace {

// Gives Qt's offscreen platform one screen of `size` at a desktop scale of `dpi` / 96, as its
// own tests do.
void setOffscreenScreen(const QSize &size, int dpi)
{
    using SetConfiguration = void (*)(const QJsonObject &, QPlatformNativeInterface *);
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    const auto set = reinterpret_cast<SetConfiguration>(
        reinterpret_cast<quintptr>(native->nativeResourceForIntegration("setConfiguration")));
    QVERIFY2(set, "this test needs Qt's offscreen platform");
    const QJsonObject screen{{"name", ""}, {"x", 0}, {"y", 0}, {"width", size.width()}, {"height", size.height()},
                             {"logicalDpi", dpi}, {"logicalBaseDpi", 96}, {"dpr", 1.0}};
    set(QJsonObject{{"windowFrameMargins", true}, {"screens", QJsonArray{screen}}}, native);
    QCoreApplication::processEvents();
}

} // namespace

class PlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void fitted_data();
    void fitted();
    void realWindowKeepsItsFrameOnTheScreen();
    void fittingScale_data();
    void fittingScale();
    void realWindowTakesTheScaleThatFits_data();
    void realWindowTakesTheScaleThatFits();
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

void PlacementTest::fittingScale_data()
{
    QTest::addColumn<QSize>("area");    // device pixels
    QTest::addColumn<QMargins>("frame"); // device pixels
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<qreal>("fitting");
    const QMargins none;
    // Windows at 192 dpi: a 62-pixel title bar and 16-pixel borders; at 144 dpi 46 and 12.
    const QMargins windows200(16, 62, 16, 16);
    const QMargins windows150(12, 46, 12, 12);
    QTest::newRow("scale 1 is kept, however small the area") << QSize(640, 400) << none << 1.0 << 1.0;
    QTest::newRow("below 1 is kept") << QSize(320, 200) << none << 0.5 << 0.5;
    QTest::newRow("fits at 2") << QSize(1920, 1040) << windows200 << 2.0 << 2.0;
    QTest::newRow("fits at 2 to the last pixel") << QSize(1358, 892) << none << 2.0 << 2.0;
    QTest::newRow("one pixel too narrow at 2") << QSize(1357, 892) << none << 2.0 << 1.75;
    QTest::newRow("one pixel too low at 2") << QSize(1358, 891) << none << 2.0 << 1.75;
    QTest::newRow("the frame decides") << QSize(1360, 1000) << QMargins(2, 2, 2, 2) << 2.0 << 1.75;
    // 1366 x 768 less a 40-pixel taskbar: 1.5 without a frame, 1.25 with the title bar at 200 %.
    QTest::newRow("1366 x 728") << QSize(1366, 728) << none << 2.0 << 1.5;
    QTest::newRow("1366 x 728, framed as at 192 dpi") << QSize(1366, 728) << windows200 << 2.0 << 1.25;
    // 1280 x 720 at 150 %, less a 60-pixel taskbar.
    QTest::newRow("1280 x 660, framed as at 144 dpi") << QSize(1280, 660) << windows150 << 1.5 << 1.25;
    QTest::newRow("an odd scale falls to the quarter below") << QSize(1280, 1024) << none << 1.9 << 1.75;
    QTest::newRow("nothing fits: 1, never below") << QSize(800, 480) << none << 3.0 << 1.0;
    QTest::newRow("scale 3 on 2560 x 1400") << QSize(2560, 1400) << none << 3.0 << 3.0;
    QTest::newRow("scale 3 on 1920 x 1040") << QSize(1920, 1040) << none << 3.0 << 2.25;
    // At the edges a window that covers a pixel only in part overflows by less than a pixel: 679
    // x 446 units are 1188.25 x 780.5 pixels at 1.75, 1018.5 x 669 at 1.5, 848.75 x 557.5 at 1.25.
    // Rounding to the nearest pixel, or dropping the fraction, would let each of these overflow.
    QTest::newRow("a quarter pixel too wide at 1.75") << QSize(1188, 781) << none << 2.0 << 1.5;
    QTest::newRow("1.75 to the last pixel") << QSize(1189, 781) << none << 2.0 << 1.75;
    QTest::newRow("half a pixel too low at 1.75") << QSize(1189, 780) << none << 2.0 << 1.5;
    QTest::newRow("half a pixel too wide at 1.5") << QSize(1018, 728) << none << 2.0 << 1.25;
    QTest::newRow("1.5 to the last pixel") << QSize(1019, 669) << none << 2.0 << 1.5;
    QTest::newRow("a quarter pixel too wide at 1.25") << QSize(848, 600) << none << 1.5 << 1.0;
    QTest::newRow("half a pixel too low at 1.25") << QSize(849, 557) << none << 1.5 << 1.0;
    QTest::newRow("1.25 to the last pixel") << QSize(849, 558) << none << 1.5 << 1.25;
    QTest::newRow("a quarter pixel too wide at 1.75, framed")
        << QSize(1220, 859) << windows200 << 2.0 << 1.5;
}

void PlacementTest::fittingScale()
{
    QFETCH(QSize, area);
    QFETCH(QMargins, frame);
    QFETCH(qreal, scale);
    QFETCH(qreal, fitting);
    QCOMPARE(WindowPlacement::fittingScale(QSize(679, 446), frame, area, scale), fitting);
}

void PlacementTest::realWindowTakesTheScaleThatFits_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("at 100 % nothing changes") << QSize(800, 500) << 96 << 1.0;
    QTest::newRow("at 200 % where it fits") << QSize(1400, 1000) << 192 << 2.0;
    // 1358 x 892 fits a 1360 x 1000 screen, but not with the two-pixel frame on each side.
    QTest::newRow("at 200 %, its frame too wide") << QSize(1360, 1000) << 192 << 1.75;
    QTest::newRow("at 200 % on 1366 x 768") << QSize(1366, 768) << 192 << 1.5;
    QTest::newRow("at 300 % on 1920 x 1080") << QSize(1920, 1080) << 288 << 2.25;
    // With the frame, 1.75 needs 1189 + 4 pixels: a screen a quarter pixel short of it.
    QTest::newRow("at 200 %, a quarter pixel too narrow for 175 %") << QSize(1192, 1000) << 192 << 1.5;
    QTest::newRow("at 200 %, 175 % to the last pixel") << QSize(1193, 1000) << 192 << 1.75;
}

// The window on a screen of the offscreen platform, which frames windows with two pixels: at the
// largest scale at which it fits, and then inside the screen with its frame. The scale is the
// whole program's; each row puts it back.
void PlacementTest::realWindowTakesTheScaleThatFits()
{
    QFETCH(QSize, screen);
    QFETCH(int, dpi);
    QFETCH(qreal, scale);
    setOffscreenScreen(screen, dpi);
    const auto putBack = qScopeGuard([] {
        QHighDpiScaling::setGlobalFactor(1);
        setOffscreenScreen(QSize(800, 800), 96);
    });
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), dpi / 96.0);
    {
        ScriptedWindow w;
        WindowPlacement::fitScaleToScreen(w.window.get());
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        QCOMPARE(w.window->devicePixelRatio(), scale);
        QCOMPARE(w.window->size(), QSize(679, 446));
        // In the screen's pixels, as the platform places it.
        const QPlatformWindow *native = w.window->windowHandle()->handle();
        const QRect frame = native->geometry().marginsAdded(native->frameMargins());
        QCOMPARE(native->frameMargins(), QMargins(2, 2, 2, 2));
        QVERIFY2(w.window->screen()->handle()->availableGeometry().contains(frame),
                 qPrintable(QStringLiteral("frame at %1, %2, %3 x %4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    }
}

QTEST_MAIN(PlacementTest)
#include "tst_placement.moc"
