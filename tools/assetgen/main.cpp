// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// shisoku-assetgen: draws every picture of the drill and writes them as the
// files the program embeds, plus a contact sheet showing them all.
//
// usage: shisoku-assetgen ASSETS_DIR CONTACT_SHEET.png
//
// The output depends only on the drawing code and the installed fonts, so
// running it again gives byte-identical files.

#include "artwork.h"
#include "gifwriter.h"
#include "icowriter.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>
#include <functional>
#include <vector>

using namespace assetgen;

namespace {

// Renderings for screens with 2 and 3 device pixels to the window's pixel.
constexpr int kDenseScales[] = {2, 3};

struct SheetItem {
    QString name;
    QImage image;
};

QImage fromIndexed(const IndexedImage &ix)
{
    QImage img(ix.width, ix.height, QImage::Format_RGB32);
    for (int y = 0; y < ix.height; ++y)
        for (int x = 0; x < ix.width; ++x)
            img.setPixel(x, y, ix.palette[ix.pixels[std::size_t(y) * std::size_t(ix.width) + std::size_t(x)]]);
    return img;
}

bool savePng(const QImage &image, const QString &fileName, QString *error)
{
    if (!image.convertToFormat(QImage::Format_RGB888).save(fileName, "PNG")) {
        *error = QStringLiteral("cannot write %1").arg(fileName);
        return false;
    }
    return true;
}

QImage contactSheet(const std::vector<SheetItem> &items)
{
    constexpr int pad = 14, gap = 6;
    int widest = 0;
    for (const auto &item : items)
        widest = std::max(widest, item.image.width());
    const int sheetWidth = std::max(1100, widest + 2 * gap + 2 * pad);
    QFont font(QString::fromUtf8(kFigureFamily));
    font.setPixelSize(13);
    font.setWeight(QFont::Medium);
    font.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetrics fm(font);
    const int labelHeight = 2 * fm.height();

    // Lay the cells out in rows, left to right.
    struct Cell {
        QPoint at;
        QSize size;
    };
    std::vector<Cell> cells;
    int x = pad, y = pad + 40, rowHeight = 0;
    for (const auto &item : items) {
        const QString size = QStringLiteral("%1 × %2").arg(item.image.width()).arg(item.image.height());
        const int w = std::max({item.image.width(), fm.horizontalAdvance(item.name), fm.horizontalAdvance(size)}) + 2 * gap;
        const int h = item.image.height() + labelHeight + 3 * gap;
        if (x + w > sheetWidth - pad && x > pad) {
            x = pad;
            y += rowHeight + pad;
            rowHeight = 0;
        }
        cells.push_back({QPoint(x, y), QSize(w, h)});
        x += w + pad;
        rowHeight = std::max(rowHeight, h);
    }
    QImage sheet(sheetWidth, y + rowHeight + pad, QImage::Format_RGB32);
    sheet.fill(QColor(0xE8, 0xE8, 0xE8));
    QPainter p(&sheet);
    QFont title = font;
    title.setPixelSize(20);
    title.setWeight(QFont::Bold);
    p.setFont(title);
    p.setPen(QColor(0x30, 0x30, 0x30));
    p.drawText(QRect(pad, 8, sheetWidth - 2 * pad, 32), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("四則計算 — pictures (%1 files)").arg(items.size()));
    p.setFont(font);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Cell &c = cells[i];
        const SheetItem &item = items[i];
        p.fillRect(QRect(c.at, c.size), QColor(0xC8, 0xC8, 0xC8));
        const QPoint imageAt = c.at + QPoint(gap, gap);
        // a thin frame just outside the picture shows where its canvas ends
        p.setPen(QColor(0x90, 0x90, 0xB0));
        p.drawRect(QRect(imageAt - QPoint(1, 1), item.image.size() + QSize(1, 1)));
        p.drawImage(imageAt, item.image);
        p.setPen(QColor(0x20, 0x20, 0x20));
        const int textTop = imageAt.y() + item.image.height() + gap;
        p.drawText(QRect(c.at.x() + gap, textTop, c.size.width() - 2 * gap, fm.height()), Qt::AlignLeft, item.name);
        p.drawText(QRect(c.at.x() + gap, textTop + fm.height(), c.size.width() - 2 * gap, fm.height()), Qt::AlignLeft,
                   QStringLiteral("%1 × %2").arg(item.image.width()).arg(item.image.height()));
    }
    p.end();
    return sheet;
}

}  // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ASSETS_DIR CONTACT_SHEET.png\n", argv[0]);
        return 2;
    }
    const QDir assets(QString::fromLocal8Bit(argv[1]));
    const QString sheetFile = QString::fromLocal8Bit(argv[2]);
    QString error;
    if (!checkFonts(&error)) {
        std::fprintf(stderr, "shisoku-assetgen: %s\n(see tools/assetgen/README.md)\n", qPrintable(error));
        return 1;
    }
    if (!QDir().mkpath(assets.absolutePath()) || !QDir().mkpath(QFileInfo(sheetFile).absolutePath())) {
        std::fprintf(stderr, "shisoku-assetgen: cannot create the output folders\n");
        return 1;
    }

    std::vector<std::pair<QString, std::function<QImage(int)>>> pictures;
    for (const DigitStyle &s : digitStyles())
        pictures.emplace_back(QStringLiteral("digit%1").arg(s.digit), [s](int scale) { return drawDigit(s, scale); });
    pictures.emplace_back(QStringLiteral("signPlus"), drawPlus);
    pictures.emplace_back(QStringLiteral("signEquals"), drawEquals);
    pictures.emplace_back(QStringLiteral("markCorrect"), drawCorrectMark);
    pictures.emplace_back(QStringLiteral("markWrong"), drawWrongMark);
    pictures.emplace_back(QStringLiteral("signTimes"), drawTimes);
    pictures.emplace_back(QStringLiteral("signDivide"), drawDivide);
    pictures.emplace_back(QStringLiteral("signMinus"), drawMinus);
    pictures.emplace_back(QStringLiteral("introStage"), drawIntroStage);
    pictures.emplace_back(QStringLiteral("introBall"), drawIntroBall);
    pictures.emplace_back(QStringLiteral("nextBanner"), drawNextBanner);

    std::vector<SheetItem> sheet, denseSheet;
    for (const auto &[name, draw] : pictures) {
        const IndexedImage indexed = quantise(draw(1));
        const QString file = name + QStringLiteral(".gif");
        if (!writeGif(assets.filePath(file), indexed, &error)) {
            std::fprintf(stderr, "shisoku-assetgen: %s\n", qPrintable(error));
            return 1;
        }
        sheet.push_back({file, fromIndexed(indexed)});
        // the renderings for dense screens keep every colour: PNG, not limited to 256
        for (int scale : kDenseScales) {
            const QImage dense = draw(scale);
            const QString denseFile = QStringLiteral("%1@%2x.png").arg(name).arg(scale);
            if (!savePng(dense, assets.filePath(denseFile), &error)) {
                std::fprintf(stderr, "shisoku-assetgen: %s\n", qPrintable(error));
                return 1;
            }
            denseSheet.push_back({denseFile, dense});
        }
    }

    // The window icon and the theme sizes as PNG; the program file's icon holds every size
    // Windows shows, from the small list view to the 256-pixel tile of a dense screen.
    QList<QImage> iconSizes;
    for (int size : {16, 24, 32, 48, 64, 256})
        iconSizes.append(drawAppIcon(size));
    const QImage icon = iconSizes[2];
    if (!writeIco(assets.filePath(QStringLiteral("appIcon.ico")), iconSizes, &error)
        || !savePng(icon, assets.filePath(QStringLiteral("appIcon.png")), &error)) {
        std::fprintf(stderr, "shisoku-assetgen: %s\n", qPrintable(error));
        return 1;
    }
    sheet.push_back({QStringLiteral("appIcon.ico / .png"), icon});
    for (int size : {64, 128, 256}) {
        const QImage big = drawAppIcon(size);
        const QString file = QStringLiteral("appIcon-%1.png").arg(size);
        if (!savePng(big, assets.filePath(file), &error)) {
            std::fprintf(stderr, "shisoku-assetgen: %s\n", qPrintable(error));
            return 1;
        }
        sheet.push_back({file, big});
    }
    // The web page's icons, the two sizes its manifest names for home screens and app lists.
    // Larger versions of the drawing above, so the contact sheet leaves them out.
    constexpr int kWebIconSizes[] = {192, 512};
    for (int size : kWebIconSizes) {
        const QString file = QStringLiteral("appIcon-%1.png").arg(size);
        if (!savePng(drawAppIcon(size), assets.filePath(file), &error)) {
            std::fprintf(stderr, "shisoku-assetgen: %s\n", qPrintable(error));
            return 1;
        }
    }

    const std::size_t files = sheet.size() + 1 + std::size(kWebIconSizes) + denseSheet.size();  // the icon is two files
    sheet.insert(sheet.end(), denseSheet.begin(), denseSheet.end());
    if (!savePng(contactSheet(sheet), sheetFile, &error)) {
        std::fprintf(stderr, "shisoku-assetgen: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("shisoku-assetgen: wrote %zu files to %s and %s\n", files,
                qPrintable(assets.absolutePath()), qPrintable(sheetFile));
    return 0;
}
