#pragma once
// The history of the input line: the executed lines of this run, oldest first, each kept
// once whatever its letter case (in the form it was executed last), and the draft the
// user had typed before stepping into the history.
#include <QString>
#include <QStringList>
#include <optional>

namespace figure {

class InputHistory {
 public:
  // Records an executed line (an empty one is not recorded); forgets the draft.
  void AddLastTyped(const QString& CmdStr);
  // One step up (older) or down (newer) from the text in the line. nullopt when the
  // history is empty (the key is then not used); else the text to show, which is the
  // current text itself where the step goes nowhere.
  std::optional<QString> Step(const QString& current, bool up);

  const QStringList& LastTyped() const { return LastTyped_; }
  QString LastTypedDraft;

 private:
  QStringList LastTyped_;
};

}  // namespace figure
