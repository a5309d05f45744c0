/*
 * Finds the place in the history from the shown text at each step, so no cursor is kept between
 * calls.
 */
#include "figure/InputHistory.h"

namespace figure {

void InputHistory::AddLastTyped(const QString& CmdStr) {
  if (!CmdStr.isEmpty()) {
    for (qsizetype i = 0; i < LastTyped_.size(); ++i) {
      if (LastTyped_[i].compare(CmdStr, Qt::CaseInsensitive) == 0) {
        LastTyped_.removeAt(i);
        break;
      }
    }
    LastTyped_.append(CmdStr);
  }
  LastTypedDraft.clear();
}

std::optional<QString> InputHistory::Step(const QString& current, bool up) {
  const qsizetype count = LastTyped_.size();
  if (count == 0) return std::nullopt;
  const QString wanted = current.trimmed().toLower();
  qsizetype pos = 0;  // 1 = oldest
  for (qsizetype i = 0; i < count; ++i) {
    if (LastTyped_[i].trimmed().toLower() == wanted) {
      pos = i + 1;
      break;
    }
  }
  // Text matching no entry is kept, so stepping down past the newest line brings it back.
  if (pos == 0) LastTypedDraft = current;
  if (up) {
    if (pos == 0) return LastTyped_[count - 1];
    // With three entries and pos 2, up gives index 0 and down index 2.
    if (pos > 1) return LastTyped_[pos - 2];
    return current;
  }
  if (pos == count) return LastTypedDraft;
  if (pos > 0) return LastTyped_[pos];
  return current;
}

}  // namespace figure
