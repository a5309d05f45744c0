#pragma once
// Links made in this process to an own appointment that a catch-up gave a new number
// follow it to that number (Calendar_sync.cpp).
#include "cycalendar/File.h"

#include <utility>
#include <vector>

namespace cycalendar {

void followRenumbered(Calendar& calendar, const std::vector<std::pair<FilePtr, File::CatchUpResult>>& done);

}  // namespace cycalendar
