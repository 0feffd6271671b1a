// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "icowriter.h"

#include <QBuffer>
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

QByteArray bitmapEntry(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int size = image.width();
    const int xorRow = (size * 3 + 3) / 4 * 4;      // blue-green-red, rows padded to 4 bytes
    const int andRow = (size + 31) / 32 * 4;        // 1 bit per pixel, rows padded to 4 bytes
    constexpr std::uint32_t headerSize = 40;

    QByteArray b;
    // BITMAPINFOHEADER; the height counts the colour bitmap and the mask.
    put32(b, headerSize);
    put32(b, size);
    put32(b, size * 2);
    put16(b, 1);
    put16(b, 24);
    put32(b, 0);  // BI_RGB
    put32(b, std::uint32_t(xorRow * size + andRow * size));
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
        b.append(QByteArray(xorRow - size * 3, '\0'));
    }
    // AND mask: all bits clear, every pixel opaque.
    b.append(QByteArray(andRow * size, '\0'));
    return b;
}

QByteArray pngEntry(const QImage &image)
{
    // The same encoding as the PNG files beside the icon, so the 256-pixel entry is that file.
    QByteArray b;
    QBuffer buffer(&b);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB888).save(&buffer, "PNG");
    return b;
}

}  // namespace

bool writeIco(const QString &fileName, const QList<QImage> &images, QString *error)
{
    QList<QByteArray> entries;
    for (const QImage &image : images) {
        const int size = image.width();
        if (image.height() != size || size < 1 || size > 256) {
            *error = QStringLiteral("icon pictures must be square, 1 to 256 pixels");
            return false;
        }
        entries.append(size == 256 ? pngEntry(image) : bitmapEntry(image));
    }

    QByteArray b;
    // ICONDIR
    put16(b, 0);  // reserved
    put16(b, 1);  // type: icon
    put16(b, std::uint16_t(images.size()));
    // One ICONDIRENTRY each; the pictures follow the directory in the same order.
    std::uint32_t offset = 6 + 16 * std::uint32_t(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const int size = images[i].width();
        b.append(char(size & 0xFF));  // 0 means 256
        b.append(char(size & 0xFF));
        b.append(char(0));  // no palette
        b.append(char(0));  // reserved
        put16(b, 1);        // colour planes
        put16(b, size == 256 ? 32 : 24);  // bits per pixel (PNG: RGB, shown as full colour)
        put32(b, std::uint32_t(entries[i].size()));
        put32(b, offset);
        offset += std::uint32_t(entries[i].size());
    }
    for (const QByteArray &entry : std::as_const(entries))
        b.append(entry);

    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(b) != b.size()) {
        *error = QStringLiteral("cannot write %1: %2").arg(fileName, f.errorString());
        return false;
    }
    return true;
}

}  // namespace assetgen
