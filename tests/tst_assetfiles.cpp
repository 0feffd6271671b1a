// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the picture files in assets/: the byte layout of every GIF, what
// each picture shows, and the program icon.

#include "testsupport.h"

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRect>
#include <QString>
#include <QtTest>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>

#ifndef SHISOKU_ASSETS_DIR
#error "SHISOKU_ASSETS_DIR must name the assets folder"
#endif

namespace {

// The macro must expand to a string literal, because it is joined to "/" by literal concatenation
// at compile time.
QString assetPath(const QString &name)
{
    return QStringLiteral(SHISOKU_ASSETS_DIR "/") + name;
}

QByteArray readAsset(const QString &name)
{
    QFile f(assetPath(name));
    // A file that cannot be opened gives an empty array, so callers treat "missing" and "empty"
    // alike.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QImage loadAsset(const QString &name)
{
    // Converting to RGB32 makes pixel() return opaque 0xffRRGGBB for GIF and PNG sources alike, so
    // the channel tests below behave the same for both.
    return QImage(assetPath(name)).convertToFormat(QImage::Format_RGB32);
}

// Little-endian: the bytes 0x5E 0x00 give 94. The caller must make sure at + 1 is inside the
// array.
int u16(const QByteArray &b, qsizetype at)
{
    return std::uint8_t(b[at]) | (std::uint8_t(b[at + 1]) << 8);
}

std::uint32_t u32(const QByteArray &b, qsizetype at)
{
    // Joins two little-endian halves: the bytes 28 00 00 00 give 40.
    return std::uint32_t(u16(b, at)) | (std::uint32_t(u16(b, at + 2)) << 16);
}

// What a walk over the blocks of a GIF file found.
struct GifLayout {
    QString error;  // empty when the block stream is well formed
    int screenWidth = 0;
    int screenHeight = 0;
    int screenFlags = 0;
    // Stays -1 only when the file is shorter than the 13-byte header.
    int background = -1;
    int aspect = -1;
    // Counts 0x21 blocks of any label; their contents are skipped, not parsed.
    int extensions = 0;
    struct Image {
        // flags is the descriptor's packed byte: bit 7 means a local colour table, bit 6 means
        // interlaced, and bits 0-2 give the table size.
        int left, top, width, height, flags;
    };
    QList<Image> images;
    // False if the trailer is followed by more bytes, even when error stays empty.
    bool trailerAtEnd = false;
};

// Walks a GIF's block stream from the logical screen descriptor to the trailer, recording header
// fields and each image descriptor. It stops at the first structural problem, setting error and
// leaving the fields read so far in place. It does not check the six-byte signature; gifStructure
// does that.
GifLayout walkGif(const QByteArray &b)
{
    GifLayout g;
    // 13 bytes are the 6-byte signature plus the 7-byte logical screen descriptor.
    if (b.size() < 13) {
        g.error = QStringLiteral("too short");
        return g;
    }
    g.screenWidth = u16(b, 6);
    g.screenHeight = u16(b, 8);
    g.screenFlags = std::uint8_t(b[10]);
    g.background = std::uint8_t(b[11]);
    g.aspect = std::uint8_t(b[12]);
    qsizetype at = 13;
    // The global table holds 2^(n+1) RGB triples: with n = 7 that is 3 * 256 = 768 bytes, so the
    // first block starts at 781.
    if (g.screenFlags & 0x80)
        at += 3 * (qsizetype(1) << ((g.screenFlags & 7) + 1));

    // Skips a chain of data sub-blocks ending with a zero-length block.
    auto skipSubBlocks = [&b, &at]() {
        // After a large len, at may jump past the end; the loop then exits and false reports a
        // truncated chain.
        while (at < b.size()) {
            const int len = std::uint8_t(b[at]);
            ++at;
            if (len == 0)
                return true;
            at += len;
        }
        return false;
    };

    // Each pass handles one block, chosen by its first byte: 0x3B is the trailer, 0x21 an
    // extension, 0x2C an image descriptor.
    while (at < b.size()) {
        const int introducer = std::uint8_t(b[at]);
        if (introducer == 0x3B) {
            // Any bytes after the trailer only clear this flag; they are not reported as an error.
            g.trailerAtEnd = (at == b.size() - 1);
            return g;
        }
        if (introducer == 0x21) {
            ++g.extensions;
            at += 2;  // introducer and label
            if (!skipSubBlocks()) {
                g.error = QStringLiteral("extension runs past the end");
                return g;
            }
            continue;
        }
        // The message gives the byte in two-digit hex and its offset, e.g. "unknown block 0x00 at
        // 781".
        if (introducer != 0x2C) {
            g.error = QStringLiteral("unknown block 0x%1 at %2").arg(introducer, 2, 16, QLatin1Char('0')).arg(at);
            return g;
        }
        // The image descriptor is 10 bytes, counting its 0x2C separator.
        if (at + 10 > b.size()) {
            g.error = QStringLiteral("image descriptor runs past the end");
            return g;
        }
        // Offsets 1, 3, 5 and 7 are left, top, width and height; offset 9 is the packed flags.
        GifLayout::Image img{u16(b, at + 1), u16(b, at + 3), u16(b, at + 5), u16(b, at + 7), std::uint8_t(b[at + 9])};
        g.images.append(img);
        at += 10;
        if (img.flags & 0x80)
            at += 3 * (qsizetype(1) << ((img.flags & 7) + 1));
        ++at;  // LZW minimum code size
        // The LZW data follows as sub-blocks and is skipped undecoded, so corrupt compressed data
        // still passes this walk.
        if (!skipSubBlocks()) {
            g.error = QStringLiteral("image data runs past the end");
            return g;
        }
    }
    // Reached when the data ends without a 0x3B byte.
    g.error = QStringLiteral("no trailer");
    return g;
}

int colourDistance(QRgb a, const QColor &b)
{
    // Euclidean distance in RGB, rounded: (0,0,0) against (3,4,0) gives 5. The largest possible
    // value is about 442.
    const int dr = qRed(a) - b.red(), dg = qGreen(a) - b.green(), db = qBlue(a) - b.blue();
    return int(std::lround(std::sqrt(double(dr * dr + dg * dg + db * db))));
}

// Smallest rectangle around the pixels for which `pick` holds (null if none).
QRect boundingBox(const QImage &img, const std::function<bool(QRgb)> &pick)
{
    // Uniting a null QRect with a 1x1 rect yields that rect, so the first match seeds the box.
    // pick runs once for every pixel.
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (pick(img.pixel(x, y)))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

bool nearBlack(QRgb c)
{
    // Each channel must be at most 80, so dark greys from anti-aliased edges count as black.
    return qRed(c) <= 80 && qGreen(c) <= 80 && qBlue(c) <= 80;
}

bool nearColour(QRgb c, const QColor &target, int tolerance)
{
    return colourDistance(c, target) <= tolerance;
}

bool isWhite(QRgb c)
{
    // Each channel must be at least 245, so faint near-white noise still counts as background.
    return qRed(c) >= 245 && qGreen(c) >= 245 && qBlue(c) >= 245;
}

// "box lies within `tolerance` pixels of `expected` on every side"
bool closeTo(const QRect &box, const QRect &expected, int tolerance)
{
    // A null box, meaning no pixel matched, always fails. The edges compared are QRect's inclusive
    // right() and bottom().
    return !box.isNull() && std::abs(box.left() - expected.left()) <= tolerance
           && std::abs(box.right() - expected.right()) <= tolerance
           && std::abs(box.top() - expected.top()) <= tolerance
           && std::abs(box.bottom() - expected.bottom()) <= tolerance;
}

// The program icon's drawing at any size: a large black 3 over columns 6-24 and rows 3-28 of the
// 32-pixel grid, with a lime rim and the small coloured signs, on white.
void checkIconDrawing(const QImage &img)
{
    // The width is taken as the size on both axes, so the image must be square. u is the number of
    // pixels per unit of the 32-unit grid.
    const int size = img.width();
    const double u = size / 32.0;
    const QRect black = boundingBox(img, nearBlack);
    // At 32 pixels, u = 1 gives (6,3)-(24,28); at 64, u = 2 gives (12,6)-(49,57); at 16, u = 0.5
    // gives (3,1)-(11,13).
    const QRect three(QPoint(int(6 * u), int(3 * u)), QPoint(int(25 * u) - 1, int(29 * u) - 1));
    // The tolerance grows with size: 1 pixel at 16, 2 at 32, 4 at 64.
    QVERIFY2(closeTo(black, three, int(std::ceil(2 * u))), qPrintable(describe(black)));
    auto present = [&img](const QColor &c, int tolerance) {
        // A colour counts as present if at least one pixel lies within tolerance of it.
        return !boundingBox(img, [&](QRgb p) { return nearColour(p, c, tolerance); }).isNull();
    };
    QVERIFY2(present(QColor(0x82, 0xF0, 0x24), 60), "no lime rim");
    QVERIFY2(present(QColor(0xF0, 0x10, 0x10), 40), "no red sign");
    QVERIFY2(present(QColor(0xFF, 0xD0, 0x00), 40), "no yellow sign");
    QVERIFY2(present(QColor(0x10, 0x30, 0xF0), 40), "no blue sign");
    QVERIFY(isWhite(img.pixel(0, 0)));
}

QRect cols(int left, int right, int top, int bottom)
{
    // Takes inclusive corners: cols(10, 77, 10, 97) is 68 wide and 88 high, with right() 77 and
    // bottom() 97.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table that its namesake
// reads row by row through QFETCH, and a failed QVERIFY or QCOMPARE ends only that row.
class TestAssetFiles : public QObject {
    Q_OBJECT

private slots:
    void gifStructure_data();
    void gifStructure();
    void digitContent_data();
    void digitContent();
    void blackSigns_data();
    void blackSigns();
    void redMarks_data();
    void redMarks();
    void introBall();
    void introStage();
    void nextBanner();
    void iconFile();
    void iconEntry_data();
    void iconEntry();
    void iconPngs_data();
    void iconPngs();
    void denseRenderings_data();
    void denseRenderings();
};

void TestAssetFiles::gifStructure_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    // Each size is the expected logical screen, and also the expected single image rectangle.
    const QList<std::pair<const char *, QSize>> gifs{
        {"digit0.gif", {94, 115}},     {"digit1.gif", {96, 118}},      {"digit2.gif", {100, 119}},
        {"digit3.gif", {93, 117}},     {"digit4.gif", {95, 118}},      {"digit5.gif", {96, 118}},
        {"digit6.gif", {92, 117}},     {"digit7.gif", {98, 119}},      {"digit8.gif", {95, 116}},
        {"digit9.gif", {93, 116}},     {"signPlus.gif", {92, 118}},    {"signEquals.gif", {94, 118}},
        {"markCorrect.gif", {172, 177}}, {"markWrong.gif", {163, 178}}, {"signTimes.gif", {89, 92}},
        {"signDivide.gif", {89, 95}},  {"signMinus.gif", {85, 93}},    {"introStage.gif", {402, 218}},
        {"introBall.gif", {64, 63}},   {"nextBanner.gif", {412, 83}},
    };
    for (const auto &[file, size] : gifs)
        QTest::newRow(file) << QString::fromLatin1(file) << size;
}

void TestAssetFiles::gifStructure()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    const QByteArray bytes = readAsset(file);
    QVERIFY2(!bytes.isEmpty(), qPrintable(file + QStringLiteral(" is missing or empty")));
    // Only the 89a signature is accepted.
    QCOMPARE(bytes.left(6), QByteArray("GIF89a"));

    const GifLayout g = walkGif(bytes);
    QVERIFY2(g.error.isEmpty(), qPrintable(g.error));
    QCOMPARE(QSize(g.screenWidth, g.screenHeight), size);
    // The three checks below test bits 4-6, bit 3 and bits 0-2 of the same packed byte.
    QVERIFY2(g.screenFlags & 0x80, "no global colour table");
    QCOMPARE((g.screenFlags >> 4) & 7, 7);  // colour resolution 8 bits
    QCOMPARE(g.screenFlags & 0x08, 0);      // not sorted
    QCOMPARE(g.screenFlags & 7, 7);         // 2^(7+1) = 256 entries
    QCOMPARE(g.background, 0);
    QCOMPARE(g.aspect, 0);
    // No extension blocks of any kind, so there is no graphic control, comment or application
    // block.
    QCOMPARE(g.extensions, 0);
    QCOMPARE(g.images.size(), 1);
    const auto &img = g.images.first();
    // The one image must cover the whole canvas from the origin, leaving no uncovered background.
    QCOMPARE(QRect(img.left, img.top, img.width, img.height), QRect(QPoint(0, 0), size));
    QCOMPARE(img.flags & 0x40, 0);  // not interlaced
    QCOMPARE(img.flags & 0x80, 0);  // no local colour table
    QVERIFY2(g.trailerAtEnd, "the trailer is not the last byte");
}

void TestAssetFiles::digitContent_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QRect>("glyph");
    QTest::addColumn<QColor>("shadow");
    // glyph is the expected extent of the near-black pixels, and shadow is the colour of the
    // offset copy drawn behind them.
    QTest::newRow("0") << "digit0.gif" << cols(10, 77, 10, 97) << QColor(0xEF, 0x84, 0x52);
    QTest::newRow("1") << "digit1.gif" << cols(27, 60, 12, 99) << QColor(0xF7, 0xF7, 0x94);
    QTest::newRow("2") << "digit2.gif" << cols(20, 84, 11, 98) << QColor(0x10, 0xF7, 0xF7);
    QTest::newRow("3") << "digit3.gif" << cols(12, 74, 11, 96) << QColor(0x82, 0xF0, 0x24);
    QTest::newRow("4") << "digit4.gif" << cols(8, 77, 11, 98) << QColor(0xF7, 0x84, 0xF7);
    QTest::newRow("5") << "digit5.gif" << cols(15, 79, 15, 101) << QColor(0xE2, 0x0C, 0x0C);
    QTest::newRow("6") << "digit6.gif" << cols(9, 75, 12, 98) << QColor(0xEF, 0x08, 0x7B);
    QTest::newRow("7") << "digit7.gif" << cols(15, 81, 11, 98) << QColor(0x08, 0x7B, 0x08);
    QTest::newRow("8") << "digit8.gif" << cols(11, 77, 9, 96) << QColor(0x04, 0x04, 0xEF);
    QTest::newRow("9") << "digit9.gif" << cols(10, 76, 12, 100) << QColor(0xF7, 0xEF, 0x21);
}

void TestAssetFiles::digitContent()
{
    QFETCH(QString, file);
    QFETCH(QRect, glyph);
    QFETCH(QColor, shadow);
    const QImage img = loadAsset(file);
    QVERIFY2(!img.isNull(), qPrintable(file));

    // The glyph may sit up to 3 pixels from the expected box on each side.
    const QRect black = boundingBox(img, nearBlack);
    QVERIFY2(closeTo(black, glyph, 3), qPrintable(QStringLiteral("black glyph at %1, expected %2").arg(describe(black), describe(glyph))));

    // The shadow shows in its own colour along the right and lower edges,
    // reaching a few pixels (at most 8) past the glyph.
    const QRect rim = boundingBox(img, [&shadow](QRgb c) { return nearColour(c, shadow, 40); });
    QVERIFY2(!rim.isNull(), "no pixel of the shadow colour");
    // The shadow must stick out 3 to 8 pixels: with the black right edge at 77, rim.right() must
    // lie in 80..85.
    QVERIFY2(rim.right() >= black.right() + 3 && rim.right() <= black.right() + 8,
             qPrintable(QStringLiteral("shadow ends at column %1, glyph at %2").arg(rim.right()).arg(black.right())));
    QVERIFY2(rim.bottom() >= black.bottom() + 3 && rim.bottom() <= black.bottom() + 8,
             qPrintable(QStringLiteral("shadow ends at row %1, glyph at %2").arg(rim.bottom()).arg(black.bottom())));

    // Nothing is drawn more than 8 pixels past the glyph, and the picture
    // is on white.
    const QRect drawn = boundingBox(img, [](QRgb c) { return !isWhite(c); });
    // The 8 is the shadow's reach and the 3 the glyph's own tolerance, both measured from the
    // expected box, not the found one.
    QVERIFY2(drawn.right() <= glyph.right() + 8 + 3 && drawn.bottom() <= glyph.bottom() + 8 + 3,
             qPrintable(QStringLiteral("drawing reaches %1").arg(describe(drawn))));
    // Opposite corners are sampled for white, which is the background check.
    QVERIFY(isWhite(img.pixel(0, 0)));
    QVERIFY(isWhite(img.pixel(img.width() - 1, img.height() - 1)));
}

void TestAssetFiles::blackSigns_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QRect>("extent");
    QTest::addColumn<QPoint>("ink");    // a point on a stroke
    QTest::addColumn<QPoint>("blank");  // a point that the strokes leave white
    // The two points are chosen per sign: for example, the plus has ink at its crossing and is
    // blank inside its upper-left quarter.
    QTest::newRow("plus") << "signPlus.gif" << cols(14, 76, 27, 88) << QPoint(45, 57) << QPoint(25, 35);
    QTest::newRow("equals") << "signEquals.gif" << cols(17, 77, 45, 70) << QPoint(47, 49) << QPoint(47, 58);
    QTest::newRow("times") << "signTimes.gif" << cols(12, 77, 14, 78) << QPoint(44, 46) << QPoint(44, 20);
    QTest::newRow("divide") << "signDivide.gif" << cols(15, 77, 18, 74) << QPoint(47, 27) << QPoint(47, 39);
    QTest::newRow("minus") << "signMinus.gif" << cols(16, 69, 42, 49) << QPoint(42, 45) << QPoint(42, 30);
}

void TestAssetFiles::blackSigns()
{
    QFETCH(QString, file);
    QFETCH(QRect, extent);
    QFETCH(QPoint, ink);
    QFETCH(QPoint, blank);
    const QImage img = loadAsset(file);
    QVERIFY2(!img.isNull(), qPrintable(file));
    const QRect black = boundingBox(img, nearBlack);
    QVERIFY2(closeTo(black, extent, 3), qPrintable(QStringLiteral("strokes at %1, expected %2").arg(describe(black), describe(extent))));
    // A single pixel is sampled at each point, which catches a sign drawn in the right box but
    // with the wrong shape.
    QVERIFY2(nearBlack(img.pixel(ink)), "no stroke where one belongs");
    QVERIFY2(isWhite(img.pixel(blank)), "ink where the picture should be blank");
    // Plain black on white: every pixel is a grey between the two.
    const QRect coloured = boundingBox(img, [](QRgb c) {
        // A spread of more than 12 between the strongest and weakest channel marks a pixel as
        // tinted rather than grey.
        return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)}) > 12;
    });
    QVERIFY2(coloured.isNull(), qPrintable(QStringLiteral("coloured pixels at %1").arg(describe(coloured))));
}

void TestAssetFiles::redMarks_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QRect>("extent");
    QTest::addColumn<QPoint>("ink");
    QTest::addColumn<QPoint>("blank");
    // the ring's band at the left, and its hole
    QTest::newRow("correct") << "markCorrect.gif" << cols(18, 154, 16, 157) << QPoint(30, 87) << QPoint(86, 86);
    // the crossing, and the gap between the two upper arms
    QTest::newRow("wrong") << "markWrong.gif" << cols(15, 147, 27, 158) << QPoint(81, 93) << QPoint(81, 40);
}

void TestAssetFiles::redMarks()
{
    QFETCH(QString, file);
    QFETCH(QRect, extent);
    QFETCH(QPoint, ink);
    QFETCH(QPoint, blank);
    const QImage img = loadAsset(file);
    QVERIFY2(!img.isNull(), qPrintable(file));
    // Two red references with tolerance 30 each, so both the pure and the slightly darker shade
    // are accepted.
    auto red = [](QRgb c) { return nearColour(c, QColor(0xFF, 0, 0), 30) || nearColour(c, QColor(0xF7, 0, 0), 30); };
    const QRect box = boundingBox(img, red);
    QVERIFY2(closeTo(box, extent, 3), qPrintable(QStringLiteral("red at %1, expected %2").arg(describe(box), describe(extent))));
    QVERIFY2(red(img.pixel(ink)), "no red where the mark belongs");
    QVERIFY2(isWhite(img.pixel(blank)), "colour where the mark should leave white");
    // Dark anti-aliasing counts as black too, so the red edges must blend towards white, not
    // black.
    QVERIFY2(boundingBox(img, nearBlack).isNull(), "a red mark has black in it");
}

void TestAssetFiles::introBall()
{
    const QImage img = loadAsset(QStringLiteral("introBall.gif"));
    QCOMPARE(img.size(), QSize(64, 63));
    const QRect drawn = boundingBox(img, [](QRgb c) { return !isWhite(c); });
    // The ball fills the canvas to within about 2 pixels of every edge.
    QVERIFY2(closeTo(drawn, cols(1, 62, 1, 61), 2), qPrintable(describe(drawn)));
    // pale-pink highlight towards the upper left
    QVERIFY2(nearColour(img.pixel(21, 20), QColor(0xFF, 0xD6, 0xCE), 40),
             qPrintable(QColor(img.pixel(21, 20)).name()));
    // a red body between #E70010 and #EF0010
    const QRect body = boundingBox(img, [](QRgb c) { return nearColour(c, QColor(0xEB, 0x00, 0x10), 12); });
    QVERIFY2(!body.isNull(), "no red body");
    // darker towards the lower right than at the middle
    const QRgb centre = img.pixel(32, 31), lowerRight = img.pixel(50, 49);
    // The lower-right red channel must be more than 40 below the centre's: a centre at 235 needs
    // less than 195.
    QVERIFY2(qRed(lowerRight) < qRed(centre) - 40, qPrintable(QColor(lowerRight).name()));
    QVERIFY(isWhite(img.pixel(0, 0)));
    QVERIFY(isWhite(img.pixel(63, 62)));
}

void TestAssetFiles::introStage()
{
    const QImage img = loadAsset(QStringLiteral("introStage.gif"));
    QCOMPARE(img.size(), QSize(402, 218));
    const QRect green = boundingBox(img, [](QRgb c) { return nearColour(c, QColor(0x00, 0xE7, 0x10), 40); });
    // The green band runs along the top, over rows 17-46.
    QVERIFY2(closeTo(green, cols(27, 376, 17, 46), 3), qPrintable(describe(green)));
    // the ball's path across the middle is left white
    for (int y = 47; y <= 170; ++y)
        for (int x = 0; x < img.width(); ++x)
            QVERIFY2(isWhite(img.pixel(x, y)), qPrintable(QStringLiteral("ink at (%1, %2)").arg(x).arg(y)));
    // the credit line, if there is one, stays in the lower right corner
    const QRect orange = boundingBox(img, [](QRgb c) { return nearColour(c, QColor(0xFF, 0x9C, 0x00), 40); });
    // The orange check is skipped when no orange is present; if orange is there, all of it must
    // lie inside the corner box.
    if (!orange.isNull())
        QVERIFY2(cols(266, 391, 168, 200).contains(orange), qPrintable(describe(orange)));
    // The copy holds rows 171-217 and starts at column 0, so box x values equal image columns
    // while y values are offset by 171.
    const QRect drawnBelow = boundingBox(img.copy(0, 171, img.width(), img.height() - 171),
                                         [](QRgb c) { return !isWhite(c); });
    if (!drawnBelow.isNull())
        QVERIFY2(drawnBelow.left() >= 260, qPrintable(describe(drawnBelow)));
}

void TestAssetFiles::nextBanner()
{
    const QImage img = loadAsset(QStringLiteral("nextBanner.gif"));
    QCOMPARE(img.size(), QSize(412, 83));
    // Both the maroon pixels and all non-white pixels must fill the same box, so nothing else is
    // drawn outside it.
    const QRect maroon = boundingBox(img, [](QRgb c) { return nearColour(c, QColor(0x73, 0x08, 0x08), 45); });
    QVERIFY2(closeTo(maroon, cols(19, 392, 28, 54), 3), qPrintable(describe(maroon)));
    const QRect drawn = boundingBox(img, [](QRgb c) { return !isWhite(c); });
    QVERIFY2(closeTo(drawn, cols(19, 392, 28, 54), 3), qPrintable(describe(drawn)));
}

// The icon sizes in appIcon.ico, in file order: the sizes Windows shows, 256 stored as PNG.
constexpr int IconSizes[] = {16, 24, 32, 48, 64, 256};
// Six sizes, so the directory holds 6 entries of 16 bytes after a 6-byte header.
constexpr int IconCount = int(std::size(IconSizes));

void TestAssetFiles::iconFile()
{
    const QByteArray b = readAsset(QStringLiteral("appIcon.ico"));
    // 6 + 16 * 6 = 102 bytes is the least a file can be and still hold its full directory.
    QVERIFY2(b.size() >= 6 + 16 * IconCount, "appIcon.ico is missing or too short");
    QCOMPARE(u16(b, 0), 0);  // reserved
    QCOMPARE(u16(b, 2), 1);  // icon
    QCOMPARE(u16(b, 4), IconCount);
    // The pictures follow the directory in its order, with no gap and nothing after them.
    std::uint32_t next = 6 + 16 * IconCount;
    for (int i = 0; i < IconCount; ++i) {
        const qsizetype entry = 6 + 16 * i;
        // A width of 256 does not fit in a byte and is written as 0, which is what 256 % 256
        // yields.
        QCOMPARE(int(std::uint8_t(b[entry])), IconSizes[i] % 256);  // 0 stands for 256
        QCOMPARE(int(std::uint8_t(b[entry + 1])), IconSizes[i] % 256);
        // Each entry's offset must equal the running total, which is then advanced by the entry's
        // stored byte size.
        QCOMPARE(u32(b, entry + 12), next);
        next += u32(b, entry + 8);
    }
    // The last picture must end exactly at the end of the file.
    QCOMPARE(qsizetype(next), b.size());
}

void TestAssetFiles::iconEntry_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("sameAs");  // the PNG file of that size, where there is one
    for (int i = 0; i < IconCount; ++i) {
        const int size = IconSizes[i];
        // 32 maps to appIcon.png, 64 and 256 to appIcon-N.png, and 16, 24 and 48 get an empty
        // name, which skips the pixel comparison.
        const QString png = size == 32 ? QStringLiteral("appIcon.png")
            : (size == 64 || size == 256) ? QStringLiteral("appIcon-%1.png").arg(size) : QString();
        // Rows are tagged by size, e.g. "48".
        QTest::addRow("%d", size) << i << size << png;
    }
}

void TestAssetFiles::iconEntry()
{
    QFETCH(int, index);
    QFETCH(int, size);
    QFETCH(QString, sameAs);
    const QByteArray b = readAsset(QStringLiteral("appIcon.ico"));
    QVERIFY(b.size() >= 6 + 16 * IconCount);
    const qsizetype entry = 6 + 16 * index;
    // h is the file offset of this picture's data, taken from the directory entry.
    const qsizetype h = u32(b, entry + 12);
    const QByteArray bytes = b.mid(h, u32(b, entry + 8));

    if (size == 256) {
        // Stored as PNG: exactly the theme's 256-pixel file.
        QVERIFY(bytes.startsWith("\x89PNG\r\n\x1a\n"));
        // A byte-for-byte match, not a pixel match.
        QCOMPARE(bytes, readAsset(sameAs));
    } else {
        // Directory bytes: 0 width, 1 height, 6 bit count, 8 data size, 12 data offset.
        QCOMPARE(u16(b, entry + 6), 24);  // bits per pixel in the directory
        QCOMPARE(u32(b, h), 40u);              // BITMAPINFOHEADER
        QCOMPARE(qsizetype(u32(b, h + 4)), qsizetype(size));
        // The header height counts the colour rows and the mask rows together, so a 16-pixel
        // picture gives 32.
        QCOMPARE(qsizetype(u32(b, h + 8)), qsizetype(2 * size));  // colour bitmap and mask
        QCOMPARE(u16(b, h + 14), 24);
        QCOMPARE(u32(b, h + 16), 0u);  // uncompressed
        // Three bytes per pixel, padded to a multiple of 4: size 16 gives 48 and size 24 gives 72.
        const qsizetype colourRow = (size * 3 + 3) / 4 * 4;
        // One bit per pixel, padded to 32 bits: sizes 16 and 24 give 4 bytes, size 48 gives 8.
        const qsizetype maskRow = (size + 31) / 32 * 4;
        // With no palette, for size 16: 40 + (48 + 4) * 16 = 872 bytes.
        QCOMPARE(bytes.size(), 40 + (colourRow + maskRow) * size);
        const QByteArray mask = bytes.right(maskRow * size);
        // A zero mask bit leaves that pixel of the colour bitmap visible, so every pixel must be
        // zero.
        QVERIFY2(mask.count('\0') == mask.size(), "the mask hides a pixel");
    }

    // As Windows reads it: the picture of this size, the same drawing as the PNG files.
    QImageReader reader(assetPath(QStringLiteral("appIcon.ico")));
    // The reader's image order must follow the directory order for index to select the same
    // picture.
    QVERIFY(reader.jumpToImage(index));
    const QImage img = reader.read().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(img.size(), QSize(size, size));
    if (size != 256) {
        // ... stored bottom row first, blue-green-red.
        const qsizetype bottomLeft = h + 40;
        const QRgb c = img.pixel(0, size - 1);
        QCOMPARE(int(std::uint8_t(b[bottomLeft])), qBlue(c));
        QCOMPARE(int(std::uint8_t(b[bottomLeft + 1])), qGreen(c));
        QCOMPARE(int(std::uint8_t(b[bottomLeft + 2])), qRed(c));
    }
    if (!sameAs.isEmpty()) {
        const QImage png = loadAsset(sameAs);
        QCOMPARE(png.size(), img.size());
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                QVERIFY2((img.pixel(x, y) & 0xFFFFFF) == (png.pixel(x, y) & 0xFFFFFF),
                         qPrintable(QStringLiteral("pixel (%1, %2) differs").arg(x).arg(y)));
    }
    // Every size, including those with no PNG counterpart, must show the same drawing.
    checkIconDrawing(img);
}

void TestAssetFiles::iconPngs_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("size");
    QTest::newRow("32") << "appIcon.png" << 32;
    QTest::newRow("64") << "appIcon-64.png" << 64;
    QTest::newRow("128") << "appIcon-128.png" << 128;
    QTest::newRow("256") << "appIcon-256.png" << 256;
}

void TestAssetFiles::iconPngs()
{
    QFETCH(QString, file);
    QFETCH(int, size);
    // 128 is checked here although the .ico holds no 128-pixel picture.
    const QImage img = loadAsset(file);
    QCOMPARE(img.size(), QSize(size, size));
    checkIconDrawing(img);
}

void TestAssetFiles::denseRenderings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scale");
    // 20 names times 2 scales gives 40 rows, tagged like "digit0@2x".
    for (const char *name : {"digit0", "digit1", "digit2", "digit3", "digit4", "digit5", "digit6", "digit7",
                             "digit8", "digit9", "signPlus", "signEquals", "markCorrect", "markWrong", "signTimes",
                             "signDivide", "signMinus", "introStage", "introBall", "nextBanner"})
        for (int scale : {2, 3})
            QTest::addRow("%s@%dx", name, scale) << QString::fromLatin1(name) << scale;
}

// A rendering for dense screens is the same artwork with more pixels: reduced to the natural size
// it stays close to the 1x picture, and it is drawn at its own resolution, not the 1x picture
// enlarged (which would make every block of scale x scale pixels one colour).
void TestAssetFiles::denseRenderings()
{
    QFETCH(QString, name);
    QFETCH(int, scale);
    const QImage natural = loadAsset(name + QStringLiteral(".gif"));
    const QImage dense = loadAsset(QStringLiteral("%1@%2x.png").arg(name).arg(scale));
    QVERIFY2(!dense.isNull(), "rendering missing");
    // The dense file must be exactly scale times the GIF: 94x115 at 2x must be 188x230.
    QCOMPARE(dense.size(), natural.size() * scale);

    double difference = 0;
    int blocks = 0, inkedBlocks = 0, uniformInkedBlocks = 0;
    // Each natural pixel (x, y) matches the scale x scale block at (x * scale, y * scale) in the
    // dense image.
    for (int y = 0; y < natural.height(); ++y) {
        for (int x = 0; x < natural.width(); ++x) {
            int sum[3] = {0, 0, 0};
            bool uniform = true, inked = false;
            const QRgb first = dense.pixel(x * scale, y * scale);
            for (int j = 0; j < scale; ++j) {
                for (int i = 0; i < scale; ++i) {
                    const QRgb c = dense.pixel(x * scale + i, y * scale + j);
                    sum[0] += qRed(c);
                    sum[1] += qGreen(c);
                    sum[2] += qBlue(c);
                    // A block is uniform only if every pixel equals the first one exactly, alpha
                    // included.
                    uniform = uniform && c == first;
                    inked = inked || !isWhite(c);
                }
            }
            const QRgb n = natural.pixel(x, y);
            const int area = scale * scale;
            // The block's average is compared per channel with the natural pixel, and the three
            // absolute gaps are added together.
            difference += std::abs(sum[0] / double(area) - qRed(n)) + std::abs(sum[1] / double(area) - qGreen(n))
                          + std::abs(sum[2] / double(area) - qBlue(n));
            ++blocks;
            // Blocks with no ink are counted in blocks but fall into neither ink class.
            if (inked && !uniform)
                ++inkedBlocks;
            else if (inked)
                ++uniformInkedBlocks;
        }
    }
    // The average gap per channel per natural pixel, on a 0-255 scale; it must stay below 2.
    const double meanDifference = difference / (3.0 * blocks);
    QVERIFY2(meanDifference < 2.0, qPrintable(QStringLiteral("mean difference %1 of 255").arg(meanDifference)));
    // Inside solid areas blocks are uniform; along every edge of a drawn rendering they are not.
    const double edgeShare = double(inkedBlocks) / std::max(1, inkedBlocks + uniformInkedBlocks);
    QVERIFY2(edgeShare > 0.05, qPrintable(QStringLiteral("only %1 of the inked blocks vary").arg(edgeShare)));
}

// Creates a core application with no window system, which is all that file reading and QImage
// decoding need here.
QTEST_GUILESS_MAIN(TestAssetFiles)
#include "tst_assetfiles.moc"
