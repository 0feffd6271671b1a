// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the pictures as plain single-frame GIF89a files.
#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <vector>

namespace assetgen {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::array<QRgb, 256> palette{};  // always 256 entries
    std::vector<unsigned char> pixels;  // row-major palette indices
};

// Reduces an opaque picture to 256 colours. Index 0 is always white, the
// background of every picture. Pictures with few colours keep them all
// exactly; richer ones keep their most used colours exactly and share the
// rest out by median cut. The result depends on nothing but the pixels.
IndexedImage quantise(const QImage &image);

// Writes a GIF89a file: logical screen of the image's size, 256-entry global
// colour table, background index 0, aspect byte 0, one non-interlaced image
// at (0, 0) covering the whole screen, and no extension blocks at all.
// Returns false and fills `error` when the file cannot be written.
bool writeGif(const QString &fileName, const IndexedImage &image, QString *error);

}  // namespace assetgen
