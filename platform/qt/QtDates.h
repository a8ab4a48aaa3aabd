#pragma once

#include "platform/OleDate.h"

#include <QDateTime>

namespace platform {

// The pickers' values and the program's dates; an invalid one stays invalid.
QDateTime ToQDateTime(const OleDate& value);
OleDate FromQDateTime(const QDateTime& value);

} // namespace platform
