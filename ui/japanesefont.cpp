// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "japanesefont.h"

#include "layout.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>

bool hasJapaneseFont()
{
    return !QFontDatabase::families(QFontDatabase::Japanese).isEmpty();
}

bool hasRequestedFace()
{
    // Windows names the face in Japanese only where the system locale is Japanese.
    return QFontDatabase::hasFamily(QString::fromUtf8(Layout::FaceName))
        || QFontDatabase::hasFamily(QString::fromUtf8(Layout::FaceEnglishName));
}

QStringList useFontIfFaceMissing(const QString &path)
{
    if (hasRequestedFace() || !QFileInfo::exists(path))
        return {};
    const int id = QFontDatabase::addApplicationFont(path);
    return id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
}
