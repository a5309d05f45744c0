#pragma once
// The action dispatcher: every expanded command line is an action word with its
// Tab-separated arguments; ExecuteAction runs it and says whether it succeeded.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace engine {

// Word is trimmed and lower-cased in place. Args(0) is empty (or the word itself when the
// line came through a "command" template); the arguments are Args(1) onwards. A word
// that is not known returns False and does nothing.
bool ExecuteAction(QString& Word, QStringList& Args, int& Depth, QString& OutText);

// The action words in the order they are tested.
const QStringList& ActionWords();

// Observer for test drivers: called with every action before it runs. A value returned
// stands for the action's result and the action itself is not run.
using ActionHook = std::function<std::optional<bool>(const QString& word, const QStringList& args, int depth,
                                                     QString& outText)>;
void setActionHook(ActionHook hook);

}  // namespace engine
