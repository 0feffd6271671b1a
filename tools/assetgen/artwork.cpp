// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "artwork.h"

#include "raster.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

// Fine grid used for shapes that are grown, rounded or thickened before
// being smoothed down to the canvas resolution.
constexpr int kFine = 4;
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);

QImage blankCanvas(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kWhite);
    return img;
}

QRectF pixelArea(int left, int top, int right, int bottom, int scale = 1)
{
    return QRectF(left * scale, top * scale, (right - left + 1) * scale, (bottom - top + 1) * scale);
}

// A path given in the coordinates of the 1x picture, for a canvas `scale` times larger.
QPainterPath enlarged(const QPainterPath &path, int scale)
{
    return QTransform::fromScale(scale, scale).map(path);
}

// The soft edge of a digit's shadow: at 1x two box blurs of radius 1, and at larger scales
// box blurs whose variances add up to the 1x variance times scale squared, so the shadow
// fades over the same share of the picture.
Mask shadowBlur(const Mask &m, int scale)
{
    switch (scale) {
    case 1:
        return blurred(m, 1, 2);  // variance 2 x 2/3
    case 2:
        return blurred(blurred(m, 3, 1), 1, 2);  // 4 + 4/3 = 4 x 4/3
    case 3:
        return blurred(m, 3, 3);  // 3 x 4 = 9 x 4/3
    }
    qFatal("no shadow blur for scale %d", scale);
}

QPainterPath textPath(const char *family, QFont::Weight weight, const QString &text)
{
    QFont font(QString::fromUtf8(family));
    font.setPixelSize(200);
    font.setWeight(weight);
    font.setStyleStrategy(QFont::NoFontMerging);
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path;
}

// Stretches a path so that its bounding box fills `target` exactly.
QPainterPath fitted(const QPainterPath &path, const QRectF &target)
{
    const QRectF b = path.boundingRect();
    QTransform t;
    t.translate(target.left(), target.top());
    t.scale(target.width() / b.width(), target.height() / b.height());
    t.translate(-b.left(), -b.top());
    return t.map(path);
}

// Leans a path to the right by `degrees`, as in an oblique type.
QPainterPath leaned(const QPainterPath &path, double degrees)
{
    const double k = std::tan(degrees * std::numbers::pi / 180.0);
    return QTransform(1, 0, -k, 1, 0, 0).map(path);
}

// A path drawn on the fine grid, thickened by `grow` and rounded with
// `round` canvas pixels, then smoothed to the canvas resolution.
Mask softShape(const QPainterPath &path, QSize canvas, double grow, double round, int fine = kFine)
{
    Mask m = binaryCoverage(path, canvas.width(), canvas.height(), fine);
    if (grow > 0)
        m = dilate(m, grow * fine);
    if (round > 0)
        m = roundCorners(m, round * fine);
    return downsample(m, fine);
}

// A bar of thickness `t` with square ends from `a` to `b`.
QPainterPath bar(QPointF a, QPointF b, double t)
{
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    const QPointF n(-d.y() / len * t / 2, d.x() / len * t / 2);
    QPainterPath p;
    p.addPolygon(QPolygonF({a + n, b + n, b - n, a - n, a + n}));
    p.closeSubpath();
    return p;
}

QPainterPath quad(QPointF a, QPointF b, QPointF c, QPointF d)
{
    QPainterPath p;
    p.addPolygon(QPolygonF({a, b, c, d, a}));
    p.closeSubpath();
    return p;
}

// Two bars crossing at right angles along the diagonals of `box`, each of
// thickness `t`, their square ends touching the edges of the box.
QPainterPath diagonalCross(const QRectF &box, double t)
{
    const QPointF c = box.center();
    const double h = t / 2 / std::numbers::sqrt2;  // half-thickness projected on an axis
    const double ax = box.width() / 2 - h, ay = box.height() / 2 - h;
    QPainterPath p = bar(c + QPointF(-ax, -ay), c + QPointF(ax, ay), t);
    p = p.united(bar(c + QPointF(ax, -ay), c + QPointF(-ax, ay), t));
    return p;
}

QColor mixColour(const QColor &a, const QColor &b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    auto m = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()));
}

struct Stop {
    double at;
    QColor colour;
};

QColor ramp(const std::vector<Stop> &stops, double t)
{
    if (t <= stops.front().at)
        return stops.front().colour;
    for (std::size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].at)
            return mixColour(stops[i - 1].colour, stops[i].colour,
                             (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
    return stops.back().colour;
}

double smoothstep(double e0, double e1, double x)
{
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Colour of the glossy ball at a point, in coordinates where the ball is the
// unit disc: lit from the upper left, darkening to the lower right, with a
// purplish rim on the lower-right edge and a small glint at the upper right.
QColor ballColour(double nx, double ny)
{
    static const std::vector<Stop> body{
        {0.00, QColor(0xFF, 0xD6, 0xCE)}, {0.10, QColor(0xFB, 0xA0, 0x98)},
        {0.26, QColor(0xEF, 0x00, 0x10)}, {0.70, QColor(0xE7, 0x00, 0x10)},
        {1.10, QColor(0x9C, 0x00, 0x10)}, {1.60, QColor(0x7A, 0x00, 0x18)}};
    const double hx = -0.36, hy = -0.37;  // centre of the highlight
    const double r = std::hypot(nx, ny);
    QColor c = ramp(body, std::hypot(nx - hx, ny - hy));
    const double lowerRight = std::max(0.0, (nx + ny) / std::numbers::sqrt2 / std::max(r, 1e-6));
    c = mixColour(c, QColor(0x6B, 0x31, 0x77), smoothstep(0.80, 0.98, r) * smoothstep(0.15, 0.8, lowerRight));
    // glint near the upper-right edge
    const double gx = (nx - 0.50) / 0.16, gy = (ny + 0.55) / 0.09;
    const double rot = std::numbers::sqrt2 / 2;
    const double u = (gx + gy) * rot, v = (gy - gx) * rot;
    const double glint = 1.0 - smoothstep(0.6, 1.0, std::hypot(u, v * 1.6));
    return mixColour(c, kWhite, glint * 0.95);
}

// Paints a shaded disc filling `area` (canvas pixels), smoothed at its edge.
void paintBall(QImage &img, const QRectF &area)
{
    constexpr int n = 4;  // samples per pixel and axis
    const double cx = area.center().x(), cy = area.center().y();
    const double rx = area.width() / 2, ry = area.height() / 2;
    for (int y = int(area.top()); y < int(std::ceil(area.bottom())) && y < img.height(); ++y)
        for (int x = int(area.left()); x < int(std::ceil(area.right())) && x < img.width(); ++x) {
            double r = 0, g = 0, b = 0;
            const QColor under = img.pixelColor(x, y);
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    const double nx = (x + (i + 0.5) / n - cx) / rx;
                    const double ny = (y + (j + 0.5) / n - cy) / ry;
                    const QColor c = nx * nx + ny * ny <= 1.0 ? ballColour(nx, ny) : under;
                    r += c.red();
                    g += c.green();
                    b += c.blue();
                }
            img.setPixelColor(x, y, QColor(int(std::lround(r / (n * n))), int(std::lround(g / (n * n))),
                                           int(std::lround(b / (n * n)))));
        }
}

// The one, drawn by hand: the type's own one is too wide for the narrow
// space the one gets and would come out with a thin stem. A plain stem with a
// flag to the upper left and no foot, upright (it is leaned afterwards).
QPainterPath handDrawnOne()
{
    QPainterPath stem;
    stem.addRect(QRectF(12, 0, 21, 88));
    QPainterPath flag = bar(QPointF(25, 5), QPointF(0, 30), 15);
    return stem.united(flag);
}

// The black figure of a digit, leaned and fitted into `glyph` on a canvas.
Mask figureMask(int digit, QSize canvas, const QRectF &glyph, double round, int fine)
{
    const QPainterPath upright =
        digit == 1 ? handDrawnOne() : textPath(kFigureFamily, QFont::Black, QString::number(digit));
    return softShape(fitted(leaned(upright, 6.0), glyph), canvas, 0, round, fine);
}

// A line of rounded bold text stretched over `box`, thickened by `weight` canvas pixels.
Mask textMask(const QString &text, QSize canvas, const QRectF &box, double weight)
{
    const QPainterPath path = textPath(kRoundedFamily, QFont::Normal, text);
    return softShape(fitted(path, box.adjusted(weight, weight, -weight, -weight)), canvas, weight, 0);
}

}  // namespace

bool checkFonts(QString *error)
{
    for (const char *family : {kFigureFamily, kRoundedFamily}) {
        const QString name = QString::fromUtf8(family);
        QFont font(name);
        font.setStyleStrategy(QFont::NoFontMerging);
        if (QFontInfo(font).family().compare(name, Qt::CaseInsensitive) != 0) {
            *error = QStringLiteral("font family \"%1\" is not installed (got \"%2\")")
                         .arg(name, QFontInfo(font).family());
            return false;
        }
    }
    return true;
}

const std::vector<DigitStyle> &digitStyles()
{
    static const std::vector<DigitStyle> styles{
        {0, {94, 115}, QRect(QPoint(10, 10), QPoint(77, 97)), QColor(0xEF, 0x84, 0x52)},
        {1, {96, 118}, QRect(QPoint(27, 12), QPoint(60, 99)), QColor(0xF7, 0xF7, 0x94)},
        {2, {100, 119}, QRect(QPoint(20, 11), QPoint(84, 98)), QColor(0x10, 0xF7, 0xF7)},
        {3, {93, 117}, QRect(QPoint(12, 11), QPoint(74, 96)), QColor(0x82, 0xF0, 0x24)},
        {4, {95, 118}, QRect(QPoint(8, 11), QPoint(77, 98)), QColor(0xF7, 0x84, 0xF7)},
        {5, {96, 118}, QRect(QPoint(15, 15), QPoint(79, 101)), QColor(0xE2, 0x0C, 0x0C)},
        {6, {92, 117}, QRect(QPoint(9, 12), QPoint(75, 98)), QColor(0xEF, 0x08, 0x7B)},
        {7, {98, 119}, QRect(QPoint(15, 11), QPoint(81, 98)), QColor(0x08, 0x7B, 0x08)},
        {8, {95, 116}, QRect(QPoint(11, 9), QPoint(77, 96)), QColor(0x04, 0x04, 0xEF)},
        {9, {93, 116}, QRect(QPoint(10, 12), QPoint(76, 100)), QColor(0xF7, 0xEF, 0x21)},
    };
    return styles;
}

QImage drawDigit(const DigitStyle &s, int scale)
{
    const QRectF area = pixelArea(s.glyph.left(), s.glyph.top(), s.glyph.right(), s.glyph.bottom(), scale);
    const QSize canvas = s.canvas * scale;
    const Mask figure = figureMask(s.digit, canvas, area, 6.0 * scale, kFine);
    // The shadow is the figure itself, moved down and to the right and
    // softened so that its outer edge fades into the white.
    const Mask shadow = shadowBlur(shifted(figure, 6 * scale, 6 * scale), scale);
    QImage img = blankCanvas(canvas.width(), canvas.height());
    paint(img, shadow, s.shadow);
    paint(img, figure, kBlack);
    return img;
}

QImage drawPlus(int scale)
{
    QImage img = blankCanvas(92 * scale, 118 * scale);
    QPainterPath p = quad({14, 53}, {77, 53.4}, {77, 63}, {14, 62.8});
    p = p.united(quad({41, 27}, {51, 27}, {51.3, 89}, {41.2, 89}));
    paint(img, coverage(enlarged(p, scale), img.width(), img.height()), kBlack);
    return img;
}

QImage drawEquals(int scale)
{
    QImage img = blankCanvas(94 * scale, 118 * scale);
    QPainterPath p = quad({17, 45}, {78, 45.3}, {78, 54}, {17, 54});
    p = p.united(quad({17, 62.2}, {78, 62}, {78, 71}, {17, 71}));
    paint(img, coverage(enlarged(p, scale), img.width(), img.height()), kBlack);
    return img;
}

QImage drawTimes(int scale)
{
    QImage img = blankCanvas(89 * scale, 92 * scale);
    paint(img, coverage(enlarged(diagonalCross(pixelArea(12, 14, 77, 78), 10.5), scale), img.width(), img.height()),
          kBlack);
    return img;
}

QImage drawDivide(int scale)
{
    QImage img = blankCanvas(89 * scale, 95 * scale);
    QPainterPath p = quad({15, 41}, {78, 41.8}, {78, 51.2}, {15, 52});
    p.addEllipse(QPointF(47.5, 27.5), 9.6, 9.6);
    p.addEllipse(QPointF(47.5, 65.5), 9.6, 9.6);
    paint(img, coverage(enlarged(p, scale), img.width(), img.height()), kBlack);
    return img;
}

QImage drawMinus(int scale)
{
    QImage img = blankCanvas(85 * scale, 93 * scale);
    paint(img, coverage(enlarged(quad({16, 43}, {70, 42}, {70, 48}, {16, 50}), scale), img.width(), img.height()),
          kBlack);
    return img;
}

QImage drawCorrectMark(int scale)
{
    QImage img = blankCanvas(172 * scale, 177 * scale);
    // Outer edge: a circle drawn by hand, a little wider at some angles.
    QPainterPath outer;
    const QPointF c(86.5, 87.0);
    constexpr int steps = 360;
    for (int i = 0; i <= steps; ++i) {
        const double a = 2 * std::numbers::pi * i / steps;
        const double wobble = 1.0 + 0.008 * std::sin(3 * a + 0.7) + 0.005 * std::sin(5 * a + 2.0);
        const QPointF pt(c.x() + 68.3 * wobble * std::cos(a), c.y() + 70.8 * wobble * std::sin(a));
        if (i == 0)
            outer.moveTo(pt);
        else
            outer.lineTo(pt);
    }
    outer.closeSubpath();
    // The hole: an ellipse whose long axis rises to the upper right.
    QPainterPath hole;
    hole.addEllipse(QPointF(0, 0), 47.0, 36.5);
    hole = QTransform().translate(86.5, 86.5).rotate(-52).map(hole);
    const Mask ring = coverage(enlarged(outer.subtracted(hole), scale), img.width(), img.height());
    // The brush leaves the lower-right half of the ring a shade deeper, speckled at the
    // rendering's own pixels.
    paint(img, ring, [scale](int x, int y) {
        return (x + y > 175 * scale && (x * 7 + y * 3) % 11 < 4) ? QColor(0xF7, 0, 0) : QColor(0xFF, 0, 0);
    });
    return img;
}

QImage drawWrongMark(int scale)
{
    QImage img = blankCanvas(163 * scale, 178 * scale);
    paint(img, coverage(enlarged(diagonalCross(pixelArea(15, 27, 147, 158), 21), scale), img.width(), img.height()),
          [scale](int x, int y) {
              return (x - y > 40 * scale && (x + 2 * y) % 9 < 3) ? QColor(0xF7, 0, 0) : QColor(0xFF, 0, 0);
          });
    return img;
}

QImage drawIntroStage(int scale)
{
    QImage img = blankCanvas(402 * scale, 218 * scale);
    const QSize size = img.size();
    paint(img, textMask(QStringLiteral("計算力を高めたい人のために"), size, pixelArea(27, 17, 376, 46, scale), 1.2 * scale),
          QColor(0x00, 0xE7, 0x10));
    paint(img, textMask(QStringLiteral("Let's go!"), size, pixelArea(269, 171, 388, 197, scale), 1.1 * scale),
          QColor(0xFF, 0x9C, 0x00));
    return img;
}

QImage drawIntroBall(int scale)
{
    QImage img = blankCanvas(64 * scale, 63 * scale);
    paintBall(img, pixelArea(1, 1, 62, 61, scale));
    return img;
}

QImage drawNextBanner(int scale)
{
    QImage img = blankCanvas(412 * scale, 83 * scale);
    const Mask text = textMask(QStringLiteral("つぎのけいさんをしましょう"), img.size(),
                               pixelArea(19, 28, 392, 54, scale), 1.3 * scale);
    // the shade runs over the rows of the 1x picture; a pixel takes the shade at its centre
    static const std::vector<Stop> shade{
        {28, QColor(0x7C, 0x1A, 0x19)}, {37, QColor(0x73, 0x08, 0x08)},
        {47, QColor(0x73, 0x08, 0x08)}, {54, QColor(0x54, 0x07, 0x05)}};
    paint(img, text, [scale](int, int y) { return ramp(shade, (y + 0.5) / scale - 0.5); });
    return img;
}

QImage drawAppIcon(int size)
{
    const double u = size / 32.0;  // one pixel of the 32 x 32 icon
    QImage img = blankCanvas(size, size);
    auto area = [u](double l, double t, double r, double b) {
        return QRectF(l * u, t * u, (r - l + 1) * u, (b - t + 1) * u);
    };
    const int fine = std::max(2, 128 / size);
    const Mask three = figureMask(3, img.size(), area(6, 3, 23, 27), 1.6 * u, fine);
    const int offset = std::max(1, int(std::lround(u)));
    paint(img, blurred(shifted(three, offset, offset), std::max(0, int(u / 2)), 1), QColor(0x82, 0xF0, 0x24));
    paint(img, three, kBlack);

    auto cover = [&img](const QPainterPath &p) { return coverage(p, img.width(), img.height()); };
    // Each small sign gets a thin white halo so that it stands apart from
    // the black figure beneath it.
    auto sign = [&](const QPainterPath &p, const QColor &colour) {
        if (u >= 2) {  // too coarse to help at the icon's own size
            QPainterPathStroker halo;
            halo.setWidth(1.2 * u);
            halo.setJoinStyle(Qt::RoundJoin);
            paint(img, cover(p.united(halo.createStroke(p))), kWhite);
        }
        paint(img, cover(p), colour);
    };
    sign(diagonalCross(area(18, 3, 25, 9), 2.2 * u), QColor(0xF0, 0x10, 0x10));
    const QRectF plus = area(11, 8, 19, 17);
    QPainterPath across, down;
    across.addRect(QRectF(plus.left(), plus.center().y() - 1.5 * u, plus.width(), 3 * u));
    down.addRect(QRectF(plus.center().x() - 1.5 * u, plus.top(), 3 * u, plus.height()));
    sign(across.united(down), QColor(0xFF, 0xD0, 0x00));
    if (u >= 2) {
        QPainterPath ballHalo;
        ballHalo.addEllipse(area(11, 17, 14, 21).adjusted(-0.6 * u, -0.6 * u, 0.6 * u, 0.6 * u));
        paint(img, cover(ballHalo), kWhite);
    }
    paintBall(img, area(11, 17, 14, 21));
    QPainterPath minus;
    minus.addRect(area(18, 17, 25, 18));
    sign(minus, QColor(0x10, 0xD0, 0x20));
    QPainterPath divide;
    divide.addRect(area(15, 24, 22, 25));
    if (u >= 2) {
        divide.addEllipse(QPointF(19 * u, 22 * u), 1.1 * u, 1.1 * u);
        divide.addEllipse(QPointF(19 * u, 28 * u), 1.1 * u, 1.1 * u);
    } else {  // at the icon's own size a round dot would only be a grey smudge
        divide.addRect(area(18, 21, 19, 22));
        divide.addRect(area(18, 27, 19, 28));
    }
    divide.setFillRule(Qt::WindingFill);
    sign(divide.simplified(), QColor(0x10, 0x30, 0xF0));
    return img;
}

}  // namespace assetgen
