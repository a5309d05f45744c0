#pragma once
// Command texts: lines joined by Chr(8); after expansion each line is an action word
// followed by its Tab-separated arguments. %1..%9 stand for placeholder values, and
// "%<name|argument%>" for a computed text: a string function, the out text of an action
// ("command") or the result of interpreting the argument with another command block.
#include <QString>
#include <QVector>

namespace engine {

// Runs every line of Text; True when all ran successfully.
bool ExecuteCommandList(const QString& Text, QVector<QString>& Values, int& Depth, QString& OutText,
                        int& FailedPlaceholder);

// Expands Text into Out. CheckOnly: only find out whether every template succeeds (a
// block template collects instead of running; successes are not cached). NoLiterals:
// Out is not built, only the templates are evaluated.
bool ExpandCommandText(const QString& Text, QVector<QString>& Values, QString& Out, bool CheckOnly,
                       bool NoLiterals, int& Depth, int& FailedPlaceholder);

// The longest text an expansion may build. A value holding "%2" is replaced again by the
// value of %2 and so on, so a few placeholders in a long input could otherwise multiply
// into gigabytes; real command lines stay far below this.
inline constexpr qsizetype MaxExpandedLength = 1 << 20;

// Replaces %1..%n (n = the highest index of Values) in place, in ascending order. False
// (Text then half replaced) when the text would grow beyond MaxExpandedLength.
bool ReplacePlaceholders(QString& Text, const QVector<QString>& Values);

}  // namespace engine
