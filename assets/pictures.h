#pragma once

#include <QPixmap>

namespace Pictures {
// The picture compiled into the program under `name` (e.g. "digit7"), decoded once and shared by
// every box that shows it.
QPixmap get(const char *name);
} // namespace Pictures
