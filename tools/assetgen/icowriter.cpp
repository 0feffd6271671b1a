// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "icowriter.h"

#include <QByteArray>
#include <QFile>

#include <cstdint>

namespace assetgen {

namespace {

void put16(QByteArray &b, std::uint16_t v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

void put32(QByteArray &b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

}  // namespace

bool writeIco(const QString &fileName, const QImage &source, QString *error)
{
    if (source.width() != 32 || source.height() != 32) {
        *error = QStringLiteral("the icon must be 32 x 32");
        return false;
    }
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    constexpr int size = 32;
    constexpr int xorRow = size * 3;                 // 96 bytes, already a multiple of 4
    constexpr int andRow = ((size + 31) / 32) * 4;   // 1 bit per pixel, rows padded to 4 bytes
    constexpr std::uint32_t headerSize = 40;
    constexpr std::uint32_t bitmapSize = xorRow * size + andRow * size;
    constexpr std::uint32_t imageOffset = 6 + 16;

    QByteArray b;
    // ICONDIR
    put16(b, 0);  // reserved
    put16(b, 1);  // type: icon
    put16(b, 1);  // one image
    // ICONDIRENTRY
    b.append(char(size));
    b.append(char(size));
    b.append(char(0));  // no palette
    b.append(char(0));  // reserved
    put16(b, 1);        // colour planes
    put16(b, 24);       // bits per pixel
    put32(b, headerSize + bitmapSize);
    put32(b, imageOffset);
    // BITMAPINFOHEADER; the height counts the colour bitmap and the mask.
    put32(b, headerSize);
    put32(b, size);
    put32(b, size * 2);
    put16(b, 1);
    put16(b, 24);
    put32(b, 0);  // BI_RGB
    put32(b, bitmapSize);
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    // Colour bitmap, bottom row first, blue-green-red.
    for (int y = size - 1; y >= 0; --y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < size; ++x) {
            b.append(char(qBlue(row[x])));
            b.append(char(qGreen(row[x])));
            b.append(char(qRed(row[x])));
        }
    }
    // AND mask: all bits clear, every pixel opaque.
    b.append(QByteArray(andRow * size, '\0'));

    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(b) != b.size()) {
        *error = QStringLiteral("cannot write %1: %2").arg(fileName, f.errorString());
        return false;
    }
    return true;
}

}  // namespace assetgen
