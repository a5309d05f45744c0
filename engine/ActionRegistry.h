#pragma once
// The table of action words that the features of the program handle. The command engine
// knows every action word; the words of the calendar, notes, tools, mail, program and web
// actions are handled by the feature that registers them when the program starts (each
// feature's registerActions(), called from main()). A word that nobody registered fails
// with the answer that the function is not available.
#include <QString>
#include <QStringList>
#include <functional>

namespace engine {

// What one action gets: the arguments (A(1) = Args(1)), the nesting depth and the out text.
struct ActionCall {
  QStringList& args;
  int& depth;
  QString& out;
  // True when the arguments 1..n are all there; a handler missing one is not called.
  bool has(int n) const { return args.size() > n; }
  const QString& A(int n) const { return args[n]; }
};

// Returns whether the action succeeded; a failing action sets its answer (engine/Answer.h).
using ActionHandler = std::function<bool(ActionCall&)>;

// Registers the handler of an action word (compared in lower case). A later registration
// of the same word replaces the earlier one, so a real handler replaces its stand-in.
void registerAction(const QString& word, ActionHandler handler);

// The registered handler of a word, or an empty function.
ActionHandler registeredAction(const QString& word);

}  // namespace engine
