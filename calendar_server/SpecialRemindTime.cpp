/*
 * Defines the destructor out of line, with nothing beyond member cleanup.
 */
#include "cycalendar/SpecialRemindTime.h"

namespace cycalendar {

SpecialRemindTime::~SpecialRemindTime() = default;

}  // namespace cycalendar
