// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace assetgen {

namespace {

// Fills the path white on a black greyscale image, so each pixel's grey level is its coverage from
// 0 to 255; without antialiasing every pixel comes out either 0 or 255.
QImage renderPath(const QPainterPath &path, int width, int height, bool antialiased)
{
    QImage img(width, height, QImage::Format_Grayscale8);
    img.fill(0);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, antialiased);
    p.setPen(Qt::NoPen);
    p.fillPath(path, QColor(255, 255, 255));
    p.end();
    return img;
}

// With `threshold`, grey 128 and up counts as covered and 127 down as empty, since 128/255 is just
// over 0.5; otherwise the grey level is kept as a fraction.
Mask fromGray(const QImage &img, bool threshold)
{
    Mask m(img.width(), img.height());
    for (int y = 0; y < img.height(); ++y) {
        const uchar *row = img.constScanLine(y);
        for (int x = 0; x < img.width(); ++x) {
            const float v = row[x] / 255.0f;
            m.ref(x, y) = threshold ? (v >= 0.5f ? 1.0f : 0.0f) : v;
        }
    }
    return m;
}

// One-dimensional squared distance transform (lower envelope of parabolas).
void distance1d(const std::vector<double> &f, std::vector<double> &d, int n)
{
    // `v` holds the sample positions whose parabolas form the lower envelope, and `z` holds the
    // points where each one takes over from the one before. `n` must be at least 1, and `f` and
    // `d` must hold at least `n` values. For example, f = {0, far, far} gives d = {0, 1, 4}.
    std::vector<int> v(static_cast<std::size_t>(n));
    std::vector<double> z(static_cast<std::size_t>(n) + 1);
    // Where the parabolas rooted at q and r cross; a newer parabola that crosses at or before the
    // current boundary hides the older one, which is then dropped.
    auto meet = [&f](int q, int r) {
        return ((f[std::size_t(q)] + double(q) * q) - (f[std::size_t(r)] + double(r) * r))
               / (2.0 * (q - r));
    };
    int k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<double>::infinity();
    z[1] = std::numeric_limits<double>::infinity();
    for (int q = 1; q < n; ++q) {
        double s = meet(q, v[std::size_t(k)]);
        while (s <= z[std::size_t(k)]) {
            --k;
            s = meet(q, v[std::size_t(k)]);
        }
        ++k;
        v[std::size_t(k)] = q;
        z[std::size_t(k)] = s;
        z[std::size_t(k) + 1] = std::numeric_limits<double>::infinity();
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[std::size_t(k) + 1] < q)
            ++k;
        const int r = v[std::size_t(k)];
        d[std::size_t(q)] = double(q - r) * (q - r) + f[std::size_t(r)];
    }
}

// Squared distance of every sample to the nearest sample where `inside`
// holds (0 on those samples).
std::vector<double> squaredDistanceTo(const Mask &m, bool inside)
{
    // Stands for "no set sample yet". It is finite so that `meet` never subtracts infinity from
    // infinity, and large enough that any real squared distance is smaller.
    const double far = 1e12;
    const int w = m.width, h = m.height;
    std::vector<double> grid(std::size_t(w) * std::size_t(h));
    // Any sample at or above 0.5 counts as set, so the mask need not be exactly 0 or 1.
    for (int i = 0; i < w * h; ++i)
        grid[std::size_t(i)] = ((m.a[std::size_t(i)] >= 0.5f) == inside) ? 0.0 : far;

    // Sized for the longer side, so both passes can reuse the same buffers.
    const int n = std::max(w, h);
    std::vector<double> f(static_cast<std::size_t>(n)), d(static_cast<std::size_t>(n));
    // The squared distance splits into a vertical and a horizontal part, so one pass down the
    // columns and one along the rows give the exact two-dimensional result.
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y)
            f[std::size_t(y)] = grid[std::size_t(y) * w + x];
        distance1d(f, d, h);
        for (int y = 0; y < h; ++y)
            grid[std::size_t(y) * w + x] = d[std::size_t(y)];
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            f[std::size_t(x)] = grid[std::size_t(y) * w + x];
        distance1d(f, d, w);
        for (int x = 0; x < w; ++x)
            grid[std::size_t(y) * w + x] = d[std::size_t(x)];
    }
    return grid;
}

}  // namespace

Mask coverage(const QPainterPath &path, int width, int height)
{
    return fromGray(renderPath(path, width, height, true), false);
}

Mask binaryCoverage(const QPainterPath &path, int width, int height, int scale)
{
    // The path is scaled along with the grid, so its coordinates stay in canvas pixels while the
    // mask is `scale` times larger on each side.
    QPainterPath fine = QTransform::fromScale(scale, scale).map(path);
    return fromGray(renderPath(fine, width * scale, height * scale, false), true);
}

Mask dilate(const Mask &m, double radius)
{
    const auto d = squaredDistanceTo(m, true);
    Mask out(m.width, m.height);
    const double r2 = radius * radius;
    // The test is inclusive, so radius 1 reaches the four direct neighbours but not the diagonals,
    // whose squared distance is 2.
    for (std::size_t i = 0; i < d.size(); ++i)
        out.a[i] = d[i] <= r2 ? 1.0f : 0.0f;
    return out;
}

Mask erode(const Mask &m, double radius)
{
    // Distance to the nearest unset sample. Only samples inside the grid count, so a shape
    // touching the mask's border is not worn away from that side.
    const auto d = squaredDistanceTo(m, false);
    Mask out(m.width, m.height);
    const double r2 = radius * radius;
    for (std::size_t i = 0; i < d.size(); ++i)
        out.a[i] = d[i] > r2 ? 1.0f : 0.0f;
    return out;
}

Mask roundCorners(const Mask &m, double radius)
{
    return dilate(erode(m, radius), radius);
}

Mask downsample(const Mask &m, int scale)
{
    // Integer division drops the leftover right and bottom samples when the size is not a multiple
    // of `scale`. With scale 4, six set samples out of sixteen give 0.375.
    Mask out(m.width / scale, m.height / scale);
    const float n = float(scale * scale);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            float sum = 0.0f;
            for (int j = 0; j < scale; ++j)
                for (int i = 0; i < scale; ++i)
                    sum += m.at(x * scale + i, y * scale + j);
            out.ref(x, y) = sum / n;
        }
    return out;
}

Mask shifted(const Mask &m, int dx, int dy)
{
    Mask out(m.width, m.height);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            out.ref(x, y) = m.at(x - dx, y - dy);
    return out;
}

// Samples outside the mask count as 0 while the divisor stays 2r+1, so coverage fades towards the
// edges. Each pass spreads the shape by `radius` on every side.
Mask blurred(const Mask &m, int radius, int passes)
{
    Mask cur = m;
    const float n = float(2 * radius + 1);
    for (int p = 0; p < passes; ++p) {
        Mask tmp(cur.width, cur.height);
        for (int y = 0; y < cur.height; ++y)
            for (int x = 0; x < cur.width; ++x) {
                float s = 0.0f;
                for (int i = -radius; i <= radius; ++i)
                    s += cur.at(x + i, y);
                tmp.ref(x, y) = s / n;
            }
        for (int y = 0; y < cur.height; ++y)
            for (int x = 0; x < cur.width; ++x) {
                float s = 0.0f;
                for (int j = -radius; j <= radius; ++j)
                    s += tmp.at(x, y + j);
                cur.ref(x, y) = s / n;
            }
    }
    return cur;
}

void paint(QImage &canvas, const Mask &m, const std::function<QColor(int, int)> &colourAt)
{
    for (int y = 0; y < canvas.height() && y < m.height; ++y) {
        // Rows are treated as 32-bit QRgb pixels, so the canvas must use a 32-bit format such as
        // Format_RGB32.
        QRgb *row = reinterpret_cast<QRgb *>(canvas.scanLine(y));
        for (int x = 0; x < canvas.width() && x < m.width; ++x) {
            const float a = std::clamp(m.at(x, y), 0.0f, 1.0f);
            // Fully uncovered samples skip `colourAt` entirely.
            if (a <= 0.0f)
                continue;
            const QColor c = colourAt(x, y);
            const QRgb under = row[x];
            auto mix = [a](int from, int to) {
                // Linear blend rounded to nearest: from 0 to 255 at a = 0.5 gives 127.5, which
                // rounds to 128. qRgb keeps the result opaque.
                return int(std::lround(from + (to - from) * double(a)));
            };
            row[x] = qRgb(mix(qRed(under), c.red()), mix(qGreen(under), c.green()),
                          mix(qBlue(under), c.blue()));
        }
    }
}

void paint(QImage &canvas, const Mask &m, const QColor &colour)
{
    paint(canvas, m, [&colour](int, int) { return colour; });
}

}  // namespace assetgen
