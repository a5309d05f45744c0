#pragma once
// The list of alternatives an interpretation collects: per entry the text shown
// (ItemText), the position of its syntax in the block's index (ItemIndex) and the
// placeholder values joined by Chr(8) (ItemData).
#include <memory>

#include "shell/CStringLongStringStack.h"

namespace engine {

using CStringLongStringStack = shell::CStringLongStringStack;
using AlternativesList = std::shared_ptr<CStringLongStringStack>;

}  // namespace engine
