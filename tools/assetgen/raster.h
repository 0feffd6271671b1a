// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Coverage masks and simple compositing used to build the pictures.
//
// Every shape is first turned into a coverage mask (0 = untouched,
// 1 = fully covered) and then laid onto an opaque canvas with a colour.
// Working with masks instead of painting straight onto the canvas lets the
// generator grow, shrink, round, shift and soften a shape before it is
// coloured, which is how the digits get their rounded ends and their
// coloured shadow.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>

#include <functional>
#include <vector>

namespace assetgen {

struct Mask {
    int width = 0;
    int height = 0;
    std::vector<float> a;  // row-major coverage, 0..1

    Mask() = default;
    Mask(int w, int h) : width(w), height(h), a(std::size_t(w) * std::size_t(h), 0.0f) {}

    float at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return 0.0f;
        return a[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
    float &ref(int x, int y) { return a[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// Anti-aliased coverage of a filled path at the canvas' own resolution.
Mask coverage(const QPainterPath &path, int width, int height);

// Hard (0/1) coverage of a path on a grid `scale` times finer than the canvas.
Mask binaryCoverage(const QPainterPath &path, int width, int height, int scale);

// Morphology on a 0/1 mask with a round structuring element of the given
// radius (in mask pixels). Based on an exact Euclidean distance transform.
Mask dilate(const Mask &m, double radius);
Mask erode(const Mask &m, double radius);
// Erode and then dilate by the same radius: removes every convex corner
// sharper than the radius, which turns square stroke ends into round ones.
Mask roundCorners(const Mask &m, double radius);

// Average blocks of scale x scale samples into one coverage value.
Mask downsample(const Mask &m, int scale);

Mask shifted(const Mask &m, int dx, int dy);
// Repeated box blur, an approximation of a Gaussian.
Mask blurred(const Mask &m, int radius, int passes);

// Lays `colour` onto the canvas wherever the mask covers it.
void paint(QImage &canvas, const Mask &m, const QColor &colour);
// Same, with a colour that varies over the canvas.
void paint(QImage &canvas, const Mask &m, const std::function<QColor(int x, int y)> &colourAt);

}  // namespace assetgen
