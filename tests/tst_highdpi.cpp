// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a dense screen (QT_SCALE_FACTOR, 2 unless the environment says otherwise): every
// picture keeps its natural size in window units and is still cut at its box's edge, at 2 it is
// the 2x rendering pixel for pixel, between whole ratios the larger rendering reduced, the stage's
// frame is painted all round and the back button's caption fits its face.

#include "testsupport.h"

#include "picturebox.h"
#include "pictures.h"

#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QtTest>

#include <cmath>

namespace {

const QRgb kUnpainted = qRgb(255, 0, 255);

// Smallest rectangle around the pixels that are not (nearly) white.
QRect ink(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)).lightness() < 240)
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

} // namespace

class HighDpiTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pictureKeepsItsNaturalSize_data();
    void pictureKeepsItsNaturalSize();
    void twoDevicePixelsShowTheTwoTimesRendering_data();
    void twoDevicePixelsShowTheTwoTimesRendering();
    void fractionalRatioShowsTheLargerRenderingReduced_data();
    void fractionalRatioShowsTheLargerRenderingReduced();
    void stageFramePaintedAllRound();
    void backButtonCaptionFitsItsFace();

private:
    qreal m_ratio = 1;
};

void HighDpiTest::initTestCase()
{
    ScriptedWindow w;
    m_ratio = w.window->devicePixelRatioF();
    QVERIFY2(m_ratio > 1, "this suite runs on a dense screen: set QT_SCALE_FACTOR above 1");
    qInfo("device pixel ratio %g", m_ratio);
}

void HighDpiTest::pictureKeepsItsNaturalSize_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("assetName");
    QTest::newRow("digit cut below") << Control::SecondOperand << 7 << "digit7";
    QTest::newRow("digit whole in the wide tens box") << Control::RevealedTens << 2 << "digit2";
    QTest::newRow("digit's shadow cut at the right") << Control::RevealedOnes << 2 << "digit2";
    QTest::newRow("ring") << Control::FirstOnesAndSigns << int(Symbol::CorrectMark) << "markCorrect";
    QTest::newRow("minus sign") << Control::FirstOnesAndSigns << int(Symbol::Minus) << "signMinus";
    QTest::newRow("banner cut below") << Control::Banner << 0 << "nextBanner";
    QTest::newRow("stage") << Control::IntroStage << 0 << "introStage";
}

// The drawing takes the same share of its box as at 1: its ink, measured in window units, lies
// where the ink of the 1x picture cut to the box lies, to within one window pixel of smoothing.
void HighDpiTest::pictureKeepsItsNaturalSize()
{
    QFETCH(Control, control);
    QFETCH(int, index);
    QFETCH(QString, assetName);
    ScriptedWindow w;
    auto *box = qobject_cast<PictureBox *>(w.form().widget(control, index));
    QVERIFY(box);
    const QRect inside = box->contentsRect();
    // the device pixels that lie wholly inside the box's inner area
    const QPoint deviceTopLeft(int(std::ceil(inside.left() * m_ratio)), int(std::ceil(inside.top() * m_ratio)));
    const QImage shown = rendered(box).copy(QRect(deviceTopLeft, QPoint(int(std::floor((inside.right() + 1) * m_ratio)) - 1,
                                                                        int(std::floor((inside.bottom() + 1) * m_ratio)) - 1)));

    QImage natural(inside.size(), QImage::Format_RGB32); // the 1x picture as the box cuts it
    natural.fill(Qt::white);
    QPainter(&natural).drawPixmap(0, 0, Pictures::get(assetName.toLatin1().constData()));
    const QRect expected = ink(natural);
    const QRectF expectedDevice(QPointF(expected.topLeft()) * m_ratio - (deviceTopLeft - QPointF(inside.topLeft()) * m_ratio),
                                QSizeF(expected.size()) * m_ratio);
    const QRect got = ink(shown);
    // a faint edge pixel of the 1x picture covers a whole window pixel; the denser rendering's
    // edge is finer, so the two may differ by up to one window pixel
    const qreal slack = m_ratio + 0.01;
    const bool same = std::abs(got.left() - expectedDevice.left()) <= slack
                      && std::abs(got.top() - expectedDevice.top()) <= slack
                      && std::abs(got.right() + 1 - expectedDevice.right()) <= slack
                      && std::abs(got.bottom() + 1 - expectedDevice.bottom()) <= slack;
    QVERIFY2(same, qPrintable(QStringLiteral("ink at %1 device pixels, expected %2 (1x: %3)")
                                  .arg(describe(got), describe(expectedDevice.toAlignedRect()), describe(expected))));
}

void HighDpiTest::twoDevicePixelsShowTheTwoTimesRendering_data()
{
    pictureKeepsItsNaturalSize_data();
    QTest::newRow("ball") << Control::IntroBall << 5 << "introBall";
}

// At 2 each device pixel is a pixel of the rendering drawn for 2: sharp edges, no enlargement.
void HighDpiTest::twoDevicePixelsShowTheTwoTimesRendering()
{
    if (!qFuzzyCompare(m_ratio, 2.0))
        QSKIP("only at a device pixel ratio of 2");
    QFETCH(Control, control);
    QFETCH(int, index);
    QFETCH(QString, assetName);
    ScriptedWindow w;
    w.window->session().board().show(control, index);
    auto *box = qobject_cast<PictureBox *>(w.form().widget(control, index));
    QVERIFY(box);
    const QImage picture = Pictures::rendering(assetName.toLatin1().constData(), 2).toImage()
                               .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), Pictures::get(assetName.toLatin1().constData()).size() * 2);
    const QImage shown = rendered(box);
    const QPoint origin = box->contentsRect().topLeft() * 2;
    const QRect inside(origin, box->contentsRect().size() * 2);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QPoint p(x - origin.x(), y - origin.y());
            const QRgb expected = picture.rect().contains(p) ? picture.pixel(p) : qRgb(255, 255, 255);
            if (shown.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2) is %3, expected %4")
                                     .arg(x).arg(y).arg(QColor(shown.pixel(x, y)).name(), QColor(expected).name())));
        }
    }
}

void HighDpiTest::fractionalRatioShowsTheLargerRenderingReduced_data()
{
    twoDevicePixelsShowTheTwoTimesRendering_data();
}

// Between the drawn renderings (at 1.25 or 1.5, say) each device pixel is a pixel of the next
// larger rendering reduced smoothly to the box's scale, to within a small tolerance; the 1x
// picture enlarged instead is blurred, and differs by far more at every edge.
void HighDpiTest::fractionalRatioShowsTheLargerRenderingReduced()
{
    if (qFuzzyCompare(m_ratio, std::round(m_ratio)) || m_ratio > 3)
        QSKIP("only at a device pixel ratio between whole ones, up to 3");
    QFETCH(Control, control);
    QFETCH(int, index);
    QFETCH(QString, assetName);
    ScriptedWindow w;
    w.window->session().board().show(control, index);
    auto *box = qobject_cast<PictureBox *>(w.form().widget(control, index));
    QVERIFY(box);
    const QByteArray name = assetName.toLatin1();
    const QSize natural = Pictures::get(name.constData()).size();
    const QImage larger = Pictures::rendering(name.constData(), int(std::ceil(m_ratio))).toImage();
    const QImage expected = larger.convertToFormat(QImage::Format_RGB32)
                                .scaled((QSizeF(natural) * m_ratio).toSize(), Qt::IgnoreAspectRatio,
                                        Qt::SmoothTransformation);

    const QImage shown = rendered(box);
    const QRect inside = box->contentsRect();
    // the device pixels that lie wholly inside the box's inner area
    const QRect device(QPoint(int(std::ceil(inside.left() * m_ratio)), int(std::ceil(inside.top() * m_ratio))),
                       QPoint(int(std::floor((inside.right() + 1) * m_ratio)) - 1,
                              int(std::floor((inside.bottom() + 1) * m_ratio)) - 1));
    // The picture starts at the inner corner; where that falls between device pixels the painter
    // puts it on either neighbour.
    const QPointF corner = QPointF(inside.topLeft()) * m_ratio;
    QList<QPoint> origins;
    for (int x : {int(std::floor(corner.x())), int(std::ceil(corner.x()))})
        for (int y : {int(std::floor(corner.y())), int(std::ceil(corner.y()))})
            if (!origins.contains(QPoint(x, y)))
                origins << QPoint(x, y);

    constexpr int Tolerance = 24; // of 255, in each channel
    QString closest;
    qsizetype fewestOff = -1;
    for (const QPoint &origin : std::as_const(origins)) {
        qsizetype off = 0;
        QString first;
        for (int y = device.top(); y <= device.bottom(); ++y) {
            for (int x = device.left(); x <= device.right(); ++x) {
                const QPoint p(x - origin.x(), y - origin.y());
                const QRgb want = expected.rect().contains(p) ? expected.pixel(p) : qRgb(255, 255, 255);
                const QRgb got = shown.pixel(x, y);
                const int difference = std::max({std::abs(qRed(got) - qRed(want)), std::abs(qGreen(got) - qGreen(want)),
                                                 std::abs(qBlue(got) - qBlue(want))});
                if (difference > Tolerance && off++ == 0)
                    first = QStringLiteral("device pixel (%1, %2) is %3, expected %4")
                                .arg(x).arg(y).arg(QColor(got).name(), QColor(want).name());
            }
        }
        if (fewestOff < 0 || off < fewestOff) {
            fewestOff = off;
            closest = QStringLiteral("%1 of %2 device pixels differ by more than %3; the first: %4")
                          .arg(off).arg(qsizetype(device.width()) * device.height()).arg(Tolerance).arg(first);
        }
    }
    QVERIFY2(fewestOff == 0, qPrintable(closest));
}

// The stage claims to paint every pixel of its area, the frame included: drawn over a colour that
// no part of it uses, none of that colour may show. Each line of the two-pixel frame is as wide
// as a window pixel, so the band reads as the frame at 1 enlarged.
void HighDpiTest::stageFramePaintedAllRound()
{
    ScriptedWindow w;
    QWidget *stage = w.form().widget(Control::IntroStage);
    QPixmap canvas((QSizeF(stage->size()) * m_ratio).toSize());
    canvas.setDevicePixelRatio(m_ratio);
    canvas.fill(QColor(kUnpainted));
    stage->render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
    const QImage image = canvas.toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == kUnpainted)
                QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2) of the stage is left unpainted").arg(x).arg(y)));

    // Across the left band at mid-height: the outer line's device pixels share one colour, the
    // inner line's another, and the picture's white starts right after.
    const int y = image.height() / 2;
    const int line = int(std::floor(m_ratio));
    for (int x = 1; x < line; ++x) {
        QCOMPARE(image.pixel(x, y), image.pixel(0, y));
        QCOMPARE(image.pixel(int(std::ceil(m_ratio)) + x, y), image.pixel(int(std::ceil(m_ratio)), y));
    }
    QVERIFY(QColor(image.pixel(0, y)).lightness() < 200);
    QCOMPARE(image.pixel(int(std::ceil(2 * m_ratio)), y), qRgb(255, 255, 255));
}

// " ＋－　×÷" is wider than the back button's face: it is wrapped at the ideographic space into
// two centred lines that stay inside the face, while the caption and the name a screen reader
// hears stay as they were.
void HighDpiTest::backButtonCaptionFitsItsFace()
{
    ScriptedWindow w;
    w.press(Control::OperationButton, 0); // the back button shows with a problem
    auto *button = qobject_cast<QPushButton *>(w.form().widget(Control::BackButton));
    QVERIFY(button && !button->isHidden());
    QCOMPARE(button->text(), QString::fromUtf8(" ＋－　×÷"));
    QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), QStringLiteral("＋－×÷"));

    QStyleOptionButton option;
    option.initFrom(button);
    const QRect faceLogical = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QRect face = QRectF(QPointF(faceLogical.topLeft()) * m_ratio, QSizeF(faceLogical.size()) * m_ratio).toRect();
    const QImage image = rendered(button);
    // The caption's strokes are black; the bevel's darkest line lies outside the face.
    auto isCaption = [&image](int x, int y) { return QColor(image.pixel(x, y)).lightness() < 100; };
    QRect caption;
    QList<int> rows;
    const QRect within = image.rect().adjusted(1, 1, -1, -1).intersected(face.adjusted(-4, 0, 4, 0));
    for (int y = within.top(); y <= within.bottom(); ++y) {
        bool any = false;
        for (int x = within.left(); x <= within.right(); ++x) {
            if (isCaption(x, y)) {
                caption = caption.united(QRect(x, y, 1, 1));
                any = true;
            }
        }
        if (any)
            rows << y;
    }
    QVERIFY2(!caption.isNull(), "no caption drawn");
    QVERIFY2(face.adjusted(1, 0, -1, 0).contains(caption),
             qPrintable(QStringLiteral("caption at %1, face %2").arg(describe(caption), describe(face))));
    // Two lines: the rows with strokes fall into two runs with a gap between them.
    int runs = 0;
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (i == 0 || rows[i] != rows[i - 1] + 1)
            ++runs;
    QCOMPARE(runs, 2);
    // Centred: as much face left of the caption as right of it, to a window pixel.
    QVERIFY2(std::abs((caption.left() - face.left()) - (face.right() - caption.right())) <= 2 * m_ratio + 1,
             qPrintable(QStringLiteral("caption at %1, face %2").arg(describe(caption), describe(face))));
}

int main(int argc, char **argv)
{
    // The scale must be set before the application reads the screens.
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    HighDpiTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_highdpi.moc"
