#pragma once
// The interpreter: tries the syntaxes of a command block in the order of its index,
// assigns the placeholders %1..%9 (with backtracking), runs the first command that fits,
// or collects the commands that would fit as alternatives and answers.
#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>
#include <optional>

#include "engine/AlternativesList.h"
#include "engine/PreparedSyntax.h"

namespace engine {

// True during every top-level interpretation; the input line ignores keys meanwhile.
extern bool EngineBusy;

// Template results of one top-level interpretation, keyed by "name|argument" in lower case;
// std::nullopt marks a template that failed. Null while no top-level interpretation runs.
using TemplateCache = QHash<QString, std::optional<QString>>;
extern TemplateCache* ResultCache;

// Whether the actions are traced (platform::traceEnabled(), which looks at the environment
// and costs more than most actions), looked up once at the start of every top-level
// interpretation; only meaningful while one runs (ResultCache is set).
extern bool TraceActions;

// Block names (trimmed, lower case) that named no readable command file in the current
// top-level interpretation: every candidate split of the input would otherwise look for
// the file again. Null while no top-level interpretation runs; the next one tries anew.
extern QSet<QString>* MissingBlocks;

// Interprets Input with the command block Block. See the table of callers in the
// interpreter's notes: depth 1 for the user and windows, caller's depth + 1 when nested.
// Alternatives: null or a list to fill; handed back when some syntax matched.
bool InterpretInput(const QString& Input, int Block, int Depth, bool Interactive,
                    AlternativesList& Alternatives, QString& ReturnText, bool ForceChoice,
                    bool StopAtFirst, bool Quiet, QString& ListTitle, int ChosenIndex,
                    const QString& ChosenValues, bool SkipFirst, bool AltBubbleHigh);

// A top-level interpretation as the input line starts it (Enter; Ctrl+Enter forces a choice).
// OtherReadings, with a forced choice: offer only the readings other than the one the line
// runs (the first), as after an undo; with none, nothing is shown.
bool InterpretTyped(const QString& Input, bool ForceChoice = false,
                    const QString& ListTitle = QStringLiteral("|"), bool OtherReadings = false);

// 1-based position of the n-th occurrence of Find in Text at or after Start (occurrences
// may overlap); 0 when there are fewer than n or n < 1.
qsizetype FindNthOccurrence(const QString& Text, const QString& Find, int N, qsizetype Start);
// First part (1-based) whose placeholder is Number; 0 when none.
int FindPlaceholderPart(int Number, const QVector<SyntaxPart>& Parts);
// n when the text holds exactly one "%" and it is directly followed by the digit n (1..9).
int GetLonePlaceholderNumber(const QString& Text);

}  // namespace engine
