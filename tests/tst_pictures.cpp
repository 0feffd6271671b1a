// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures as the window shows them: each box holds its asset at natural size from the inner
// top-left corner, cut at the box's edges and white beyond the picture.

#include "testsupport.h"

#include "picturebox.h"
#include "pictures.h"

#include <QtTest>

namespace {

// Both the assets and the rendered boxes are turned into RGB32 so that pixel values and
// whole-image equality are compared in one format.
QImage asset(const char *name)
{
    return Pictures::get(name).toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether `box` shows `picture` from its top-left corner, cut at its edges and white elsewhere.
bool showsAtNaturalSize(const QImage &box, const QImage &picture, QPoint origin, QString *why)
{
    // Only the part of the box from `origin` to its right and bottom edges is checked, so a
    // picture wider than the box is cut there: with an 89-pixel box and a 95-pixel picture,
    // columns 89 to 94 of the picture are never looked at. Box pixels past the picture's own edge
    // must be pure white. `why` is written only on a mismatch, so it must not be null then.
    for (int y = origin.y(); y < box.height(); ++y) {
        for (int x = origin.x(); x < box.width(); ++x) {
            const QPoint p(x - origin.x(), y - origin.y());
            const QRgb expected = picture.rect().contains(p) ? picture.pixel(p) : qRgb(255, 255, 255);
            // The first differing pixel ends the check, and its position and both colours become
            // the failure message.
            if (box.pixel(x, y) != expected) {
                *why = QStringLiteral("pixel (%1, %2) is %3, expected %4")
                           .arg(x).arg(y).arg(QColor(box.pixel(x, y)).name(), QColor(expected).name());
                return false;
            }
        }
    }
    return true;
}

} // namespace

// Each slot builds a fresh ScriptedWindow and compares what a box holds or paints with the asset
// loaded through Pictures, pixel for pixel and with no tolerance.
class PicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void everyBoxHoldsItsAsset_data();
    void everyBoxHoldsItsAsset();
    void drawnUnscaledAndCut_data();
    void drawnUnscaledAndCut();
    void narrowBoxCutsTheShadow();
    void stageFrameAndBallClipping();
    void windowCarriesTheIcon();
    void windowIconHasEverySize_data();
    void windowIconHasEverySize();
};

void PicturesTest::everyBoxHoldsItsAsset_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("assetName");
    QTest::addColumn<QSize>("canvas");
    // Indexed by digit value, so digitCanvas[v] is the canvas size of the asset named "digit"
    // followed by v.
    const QList<QSize> digitCanvas = {{94, 115}, {96, 118}, {100, 119}, {93, 117}, {95, 118},
                                      {96, 118}, {92, 117}, {98, 119}, {95, 116}, {93, 116}};
    // Every control that shows digits gets ten rows, one per value, so there are 5 × 10 = 50 digit
    // rows.
    for (Control digits : {Control::FirstOnesAndSigns, Control::SecondOperand, Control::RevealedTens,
                           Control::RevealedOnes, Control::FirstTens}) {
        for (int v = 0; v <= 9; ++v) {
            QTest::addRow("%s(%d)", roleName(digits), v)
                << digits << v << QStringLiteral("digit%1").arg(v) << digitCanvas[v];
        }
    }
    // The index is the Symbol value under which FirstOnesAndSigns holds that sign or mark.
    const struct {
        int index;
        const char *name;
        QSize canvas;
    } symbols[] = {{Symbol::Plus, "signPlus", {92, 118}},       {Symbol::Equals, "signEquals", {94, 118}},
                   {Symbol::CorrectMark, "markCorrect", {172, 177}}, {Symbol::WrongMark, "markWrong", {163, 178}},
                   {Symbol::Times, "signTimes", {89, 92}},      {Symbol::Divide, "signDivide", {89, 95}},
                   {Symbol::Minus, "signMinus", {85, 93}}};
    for (const auto &s : symbols)
        QTest::addRow("FirstOnesAndSigns(%d) %s", s.index, s.name) << Control::FirstOnesAndSigns << s.index << QString::fromLatin1(s.name) << s.canvas;
    // All twelve ball frames hold the same asset, so each must match introBall at 64 × 63.
    for (int i = 0; i <= 11; ++i)
        QTest::addRow("IntroBall(%d)", i) << Control::IntroBall << i << QStringLiteral("introBall") << QSize(64, 63);
    QTest::newRow("Banner") << Control::Banner << 0 << QStringLiteral("nextBanner") << QSize(412, 83);
    QTest::newRow("IntroStage") << Control::IntroStage << 0 << QStringLiteral("introStage") << QSize(402, 218);
}

void PicturesTest::everyBoxHoldsItsAsset()
{
    QFETCH(Control, control);
    QFETCH(int, index);
    QFETCH(QString, assetName);
    QFETCH(QSize, canvas);
    ScriptedWindow w;
    auto *box = qobject_cast<PictureBox *>(w.form().widget(control, index));
    QVERIFY(box);
    const QImage held = box->picture().toImage().convertToFormat(QImage::Format_RGB32);
    // Checking the size first makes a box holding the wrong asset fail with a readable size
    // message before the full image comparison.
    QCOMPARE(held.size(), canvas);
    QCOMPARE(held, asset(assetName.toLatin1().constData()));
}

void PicturesTest::drawnUnscaledAndCut_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("assetName");
    QTest::newRow("digit wider than its box is tall") << Control::SecondOperand << 7 << "digit7";
    QTest::newRow("wide tens box shows digit2 whole") << Control::RevealedTens << 2 << "digit2";
    QTest::newRow("ring: white beyond, cut below") << Control::FirstOnesAndSigns << int(Symbol::CorrectMark) << "markCorrect";
    QTest::newRow("cross") << Control::FirstOnesAndSigns << int(Symbol::WrongMark) << "markWrong";
    QTest::newRow("banner loses its lower white rows") << Control::Banner << 0 << "nextBanner";
    QTest::newRow("minus sign") << Control::FirstOnesAndSigns << int(Symbol::Minus) << "signMinus";
}

void PicturesTest::drawnUnscaledAndCut()
{
    QFETCH(Control, control);
    QFETCH(int, index);
    QFETCH(QString, assetName);
    ScriptedWindow w;
    QWidget *box = w.form().widget(control, index);
    QString why;
    // The origin is the rendered image's own corner, so the picture must start at pixel (0, 0) of
    // the box.
    QVERIFY2(showsAtNaturalSize(rendered(box), asset(assetName.toLatin1().constData()), {0, 0}, &why),
             qPrintable(why));
}

// RevealedOnes(2) is narrower than the drawn columns of digit2, so the right edge of its cyan
// shadow is lost there, while RevealedTens(2) is wide enough to show it.
void PicturesTest::narrowBoxCutsTheShadow()
{
    ScriptedWindow w;
    const QImage digit = asset("digit2");
    const QImage narrow = rendered(w.form().widget(Control::RevealedOnes, 2));
    const QImage wide = rendered(w.form().widget(Control::RevealedTens, 2));
    // With 89 columns, anything digit2 draws from column 89 on cannot appear in this box.
    QCOMPARE(narrow.width(), 89);
    int cutColumns = 0;
    // Each column past the narrow box's width is counted once, at its first non-white pixel. The
    // wide box must show that same pixel at the same place, because both boxes place the picture
    // from the same corner.
    for (int x = narrow.width(); x < digit.width(); ++x) {
        for (int y = 0; y < digit.height(); ++y) {
            if (digit.pixel(x, y) != qRgb(255, 255, 255)) {
                ++cutColumns;
                QCOMPARE(wide.pixel(x, y), digit.pixel(x, y));
                break;
            }
        }
    }
    QVERIFY2(cutColumns > 0, "digit2 should draw beyond column 88");
}

void PicturesTest::stageFrameAndBallClipping()
{
    ScriptedWindow w;
    w.window->session().board().show(Control::IntroBall, 0);
    const QImage stage = rendered(w.form().widget(Control::IntroStage));
    // The rendered stage includes its frame, so it is larger than the 402 × 218 stage picture.
    QCOMPARE(stage.size(), QSize(417, 225));
    // A two-pixel sunken frame: darker at the top-left than the inside.
    QVERIFY(QColor(stage.pixel(0, 100)).lightness() < 200);
    QVERIFY(QColor(stage.pixel(1, 100)).lightness() < 255);
    // Inside the frame: the stage picture from the inner corner, the ball cut at the inner edge.
    const QImage picture = asset("introStage");
    // The inner area starts 2 pixels in, so the picture's pixel (30, 30) lands at (32, 32) of the
    // stage.
    QCOMPARE(stage.pixel(2 + 30, 2 + 30), picture.pixel(30, 30));
    const QImage ball = asset("introBall");
    // The ball's centre pixel (32, 31) sits at stage (2 − 8 + 32, 2 + 56 + 31) = (26, 89), which
    // lies inside the inner area even though the ball starts 8 pixels left of it.
    const QPoint ballCentreInStage(2 - 8 + 32, 2 + 56 + 31); // IntroBall(0) stands at (-8, 56)
    QCOMPARE(stage.pixel(ballCentreInStage), ball.pixel(32, 31));
    // Left of the inner area the frame is drawn, not the ball's left columns.
    QCOMPARE(stage.pixel(0, 2 + 56 + 31), QColor(stage.pixel(0, 10)).rgb());
}

void PicturesTest::windowCarriesTheIcon()
{
    ScriptedWindow w;
    // A 32 × 32 request must return the 32-pixel file exactly, not a reduced larger size.
    const QImage icon = w.window->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(icon.size(), QSize(32, 32));
    QCOMPARE(icon, QImage(QStringLiteral(":/assets/appIcon.png")).convertToFormat(QImage::Format_RGB32));
}

void PicturesTest::windowIconHasEverySize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("file");
    QTest::newRow("32") << 32 << ":/assets/appIcon.png";
    QTest::newRow("64") << 64 << ":/assets/appIcon-64.png";
    QTest::newRow("128") << 128 << ":/assets/appIcon-128.png";
    QTest::newRow("256") << 256 << ":/assets/appIcon-256.png";
}

// Docks and switchers on dense screens ask for large icons: each size is drawn, not enlarged.
void PicturesTest::windowIconHasEverySize()
{
    QFETCH(int, size);
    QFETCH(QString, file);
    ScriptedWindow w;
    const QIcon icon = w.window->windowIcon();
    // The size must be listed as available. At ratio 1.0 the pixmap must equal its file, which
    // fails if a smaller image has been enlarged to fill the request.
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    const QImage drawn = icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn, QImage(file).convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
