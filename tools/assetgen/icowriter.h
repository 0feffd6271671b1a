// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the program icon as a Windows .ico file.
#pragma once

#include <QImage>
#include <QString>

namespace assetgen {

// Writes a .ico holding one 32 x 32 picture with 24-bit colour and an
// all-opaque AND mask. The picture must be 32 x 32.
bool writeIco(const QString &fileName, const QImage &image, QString *error);

}  // namespace assetgen
