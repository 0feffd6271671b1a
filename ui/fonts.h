#pragma once

#include <QFont>

// The window's one face, with Japanese gothic substitutes for machines that do not have it.
QFont captionFont(qreal pointSize, bool bold);
void installFontSubstitutions();
