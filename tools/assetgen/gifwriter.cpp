// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gifwriter.h"

#include <gif_lib.h>

#include <QFile>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>

namespace assetgen {

namespace {

// Opaque white is kept out of the colour count and always takes palette index 0, which the screen
// descriptor also uses as the background.
constexpr QRgb kWhite = 0xFFFFFFFFu;
// Colours used this often or more are kept exactly when a picture has to be
// reduced, so that the pure colours of a drawing survive unchanged.
constexpr int kExactLimit = 96;

// One distinct colour of the picture and the number of pixels that have it.
struct Entry {
    QRgb colour;
    long count;
};

// A group of distinct colours that median cut splits further; the whole group is later shown by
// the single colour its mean returns.
struct Box {
    std::vector<Entry> entries;
    long total() const
    {
        long t = 0;
        for (const auto &e : entries)
            t += e.count;
        return t;
    }
    int channel(QRgb c, int ch) const { return ch == 0 ? qRed(c) : ch == 1 ? qGreen(c) : qBlue(c); }
    // Widest channel and its extent.
    std::pair<int, int> widest() const
    {
        // Starting the extent at -1 means a channel is picked even when every spread is zero; on
        // equal spreads the earlier channel wins, in the order red, green, blue.
        int best = 0, extent = -1;
        for (int ch = 0; ch < 3; ++ch) {
            int lo = 255, hi = 0;
            for (const auto &e : entries) {
                lo = std::min(lo, channel(e.colour, ch));
                hi = std::max(hi, channel(e.colour, ch));
            }
            if (hi - lo > extent) {
                extent = hi - lo;
                best = ch;
            }
        }
        return {best, extent};
    }
    QRgb mean() const
    {
        double r = 0, g = 0, b = 0, n = 0;
        for (const auto &e : entries) {
            r += double(qRed(e.colour)) * e.count;
            g += double(qGreen(e.colour)) * e.count;
            b += double(qBlue(e.colour)) * e.count;
            n += double(e.count);
        }
        // Rounds each channel to nearest by adding 0.5. The count is never zero, because every box
        // keeps at least one entry with a positive count.
        return qRgb(int(r / n + 0.5), int(g / n + 0.5), int(b / n + 0.5));
    }
};

// Returns at most `boxes` colours. It returns fewer when no box is left with two or more entries,
// and none at all for empty input or a non-positive count.
std::vector<QRgb> medianCut(std::vector<Entry> entries, int boxes)
{
    std::vector<Box> work;
    if (entries.empty() || boxes <= 0)
        return {};
    work.push_back(Box{std::move(entries)});
    while (int(work.size()) < boxes) {
        // Split the box with the widest spread, weighted by its population.
        int pick = -1;
        double bestScore = 0;
        for (int i = 0; i < int(work.size()); ++i) {
            if (work[std::size_t(i)].entries.size() < 2)
                continue;
            const auto [ch, extent] = work[std::size_t(i)].widest();
            (void)ch;
            // Wide boxes with many pixels are split first. The strict comparison hands a tie to
            // the earlier box.
            const double score = double(extent) * double(work[std::size_t(i)].total());
            if (score > bestScore) {
                bestScore = score;
                pick = i;
            }
        }
        if (pick < 0)
            break;
        Box &box = work[std::size_t(pick)];
        const int ch = box.widest().first;
        // Sorting on the full colour value after the channel fixes the order of equal channel
        // values, so the cut is the same on every run.
        std::stable_sort(box.entries.begin(), box.entries.end(), [&box, ch](const Entry &a, const Entry &b) {
            const int ca = box.channel(a.colour, ch), cb = box.channel(b.colour, ch);
            return ca != cb ? ca < cb : a.colour < b.colour;
        });
        // The cut falls after the first entries whose counts reach half the box's pixels. It stays
        // below the size, so both halves are non-empty. For example, counts 5, 1, 1, 1 give half
        // 4, so the box splits into {5} and {1, 1, 1}.
        const long half = box.total() / 2;
        long acc = 0;
        std::size_t cut = 1;
        for (std::size_t i = 0; i + 1 < box.entries.size(); ++i) {
            acc += box.entries[i].count;
            cut = i + 1;
            if (acc >= half)
                break;
        }
        // The upper half is copied out before the resize, and push_back comes last, because it may
        // reallocate `work` and leave `box` dangling.
        Box upper{std::vector<Entry>(box.entries.begin() + long(cut), box.entries.end())};
        box.entries.resize(cut);
        work.push_back(std::move(upper));
    }
    std::vector<QRgb> out;
    for (const auto &b : work)
        out.push_back(b.mean());
    return out;
}

int distance2(QRgb a, QRgb b)
{
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    // The sum is at most 3 × 255² = 195075, which fits in an int.
    return dr * dr + dg * dg + db * db;
}

}  // namespace

IndexedImage quantise(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    IndexedImage out;
    out.width = image.width();
    out.height = image.height();
    out.pixels.resize(std::size_t(out.width) * std::size_t(out.height));

    std::map<QRgb, long> histogram;  // ordered, so every step below is repeatable
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++histogram[row[x] | 0xFF000000u];
    }

    std::vector<Entry> byUse;
    for (const auto &[colour, count] : histogram)
        if (colour != kWhite)
            byUse.push_back({colour, count});
    // Puts the most-used colours first. The stable sort keeps equal counts in ascending colour
    // order, as the map gave them.
    std::stable_sort(byUse.begin(), byUse.end(),
                     [](const Entry &a, const Entry &b) { return a.count > b.count; });

    std::vector<QRgb> palette{kWhite};
    // Up to 255 non-white colours plus white fit the 256-entry palette exactly, so no reduction is
    // needed.
    if (byUse.size() <= 255) {
        for (const auto &e : byUse)
            palette.push_back(e.colour);
    } else {
        std::vector<Entry> rest;
        for (const auto &e : byUse) {
            // The cap holds the exact colours to at most 128 palette entries, white included,
            // which leaves at least 128 slots for median cut.
            if (e.count >= kExactLimit && palette.size() < 128)
                palette.push_back(e.colour);
            else
                rest.push_back(e);
        }
        std::stable_sort(rest.begin(), rest.end(),
                         [](const Entry &a, const Entry &b) { return a.colour < b.colour; });
        for (QRgb c : medianCut(std::move(rest), 256 - int(palette.size())))
            palette.push_back(c);
    }

    std::map<QRgb, unsigned char> lookup;
    for (const auto &[colour, count] : histogram) {
        (void)count;
        // Picks the nearest palette entry. A tie keeps the lower index, so white wins ties, and
        // every colour kept exactly maps to itself at distance zero.
        int best = 0, bestD = distance2(colour, palette[0]);
        for (int i = 1; i < int(palette.size()); ++i) {
            const int d = distance2(colour, palette[std::size_t(i)]);
            if (d < bestD) {
                bestD = d;
                best = i;
            }
        }
        lookup[colour] = static_cast<unsigned char>(best);
    }

    // Slots the palette does not use are black, so the GIF colour map always has 256 entries.
    out.palette.fill(qRgb(0, 0, 0));
    std::copy(palette.begin(), palette.end(), out.palette.begin());
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            out.pixels[std::size_t(y) * std::size_t(out.width) + std::size_t(x)] = lookup[row[x] | 0xFF000000u];
    }
    return out;
}

bool writeGif(const QString &fileName, const IndexedImage &image, QString *error)
{
    int status = 0;
    const QByteArray path = QFile::encodeName(fileName);
    // Passing false means an existing file is overwritten rather than refused.
    GifFileType *gif = EGifOpenFileName(path.constData(), false, &status);
    if (!gif) {
        *error = QStringLiteral("cannot create %1: %2").arg(fileName, QString::fromUtf8(GifErrorString(status)));
        return false;
    }
    // Ask for the GIF89a signature although no GIF89a feature is used.
    EGifSetGifVersion(gif, true);

    ColorMapObject *map = GifMakeMapObject(256, nullptr);
    for (int i = 0; i < 256; ++i) {
        map->Colors[i].Red = static_cast<GifByteType>(qRed(image.palette[std::size_t(i)]));
        map->Colors[i].Green = static_cast<GifByteType>(qGreen(image.palette[std::size_t(i)]));
        map->Colors[i].Blue = static_cast<GifByteType>(qBlue(image.palette[std::size_t(i)]));
    }
    map->SortFlag = false;

    // Uses colour resolution 8 with background index 0, which is white. The single frame covers
    // the whole screen, is not interlaced and has no local colour map.
    bool ok = EGifPutScreenDesc(gif, image.width, image.height, 8, 0, map) == GIF_OK
              && EGifPutImageDesc(gif, 0, 0, image.width, image.height, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(std::size_t(image.width));
    for (int y = 0; ok && y < image.height; ++y) {
        // Each row is copied into a mutable buffer because EGifPutLine takes a non-const pointer.
        std::copy_n(image.pixels.begin() + long(y) * image.width, image.width, line.begin());
        ok = EGifPutLine(gif, line.data(), image.width) == GIF_OK;
    }
    if (!ok)
        *error = QStringLiteral("cannot write %1: %2").arg(fileName, QString::fromUtf8(GifErrorString(gif->Error)));
    GifFreeMapObject(map);
    // The file is always closed so the handle is released. A close failure replaces the message
    // only when nothing failed earlier, so the first error is the one reported.
    if (EGifCloseFile(gif, &status) != GIF_OK && ok) {
        *error = QStringLiteral("cannot finish %1: %2").arg(fileName, QString::fromUtf8(GifErrorString(status)));
        ok = false;
    }
    return ok;
}

}  // namespace assetgen
