// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the program icon as a Windows .ico file.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace assetgen {

// Writes a .ico holding the given opaque square pictures, in the order given. Pictures smaller
// than 256 x 256 are stored as 24-bit bitmaps with an all-opaque AND mask, which every version
// of Windows reads; a 256 x 256 picture is stored as PNG, as Windows Vista and later expect.
bool writeIco(const QString &fileName, const QList<QImage> &images, QString *error);

}  // namespace assetgen
