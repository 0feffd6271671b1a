// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include <QHash>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kLargestRendering = 3;

QString resourcePath(const char *name, int scale)
{
    if (scale == 1)
        return QStringLiteral(":/assets/%1.gif").arg(QLatin1String(name));
    return QStringLiteral(":/assets/%1@%2x.png").arg(QLatin1String(name)).arg(scale);
}

// Decoded pictures, keyed by name and ratio, shared by every box that shows them.
QHash<QByteArray, QPixmap> &decoded()
{
    static QHash<QByteArray, QPixmap> pictures;
    return pictures;
}

template<typename Make>
QPixmap cached(const QByteArray &key, Make make)
{
    auto &pictures = decoded();
    auto it = pictures.constFind(key);
    if (it == pictures.cend())
        it = pictures.insert(key, make());
    Q_ASSERT_X(!it->isNull(), key.constData(), "picture missing from the resources");
    return *it;
}

} // namespace

QPixmap Pictures::get(const char *name)
{
    return rendering(name, 1);
}

QPixmap Pictures::rendering(const char *name, int scale)
{
    Q_ASSERT(scale >= 1 && scale <= kLargestRendering);
    const QByteArray key = QByteArray(name) + '@' + QByteArray::number(scale);
    return cached(key, [name, scale] {
        QPixmap pixmap(resourcePath(name, scale));
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    });
}

QPixmap Pictures::forDevicePixelRatio(const char *name, qreal ratio)
{
    const int whole = int(std::lround(ratio));
    if (qFuzzyCompare(ratio, qreal(whole)) && whole >= 1 && whole <= kLargestRendering)
        return rendering(name, whole);
    // The next larger rendering, reduced: a ratio of 1.5 starts from the 2x picture, and one below
    // 1 from the 1x picture.
    const int larger = std::clamp(int(std::ceil(ratio)), 1, kLargestRendering);
    if (ratio > kLargestRendering)
        return rendering(name, larger); // nothing larger is drawn: the painter enlarges the largest
    const QByteArray key = QByteArray(name) + '@' + QByteArray::number(ratio, 'g', 6);
    return cached(key, [name, ratio, larger] {
        // Target size is the 1x size times the ratio, e.g. 40 x 20 at 1.5 gives 60 x 30, whatever
        // the larger rendering's own size.
        const QSize natural = QImageReader(resourcePath(name, 1)).size(); // from the header alone
        const QImage source(resourcePath(name, larger));
        QImage reduced = source.scaled((QSizeF(natural) * ratio).toSize(), Qt::IgnoreAspectRatio,
                                       Qt::SmoothTransformation);
        // Setting the ratio makes the reduced picture lay out at its 1x size, as the stored
        // renderings do.
        reduced.setDevicePixelRatio(ratio);
        return QPixmap::fromImage(std::move(reduced));
    });
}

QIcon Pictures::appIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/assets/appIcon.png"), QSize(32, 32));
    // Each size is added as its own file, so the icon can use the closest size rather than scaling
    // one image.
    for (int size : {64, 128, 256})
        icon.addFile(QStringLiteral(":/assets/appIcon-%1.png").arg(size), QSize(size, size));
    return icon;
}
