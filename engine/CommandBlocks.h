#pragma once
// The grammar in memory: command blocks read from command files, their commands with
// syntaxes and templates, and the sorted syntax index that decides the order in which
// the interpreter tries the syntaxes.
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <deque>

#include "engine/PreparedSyntax.h"
#include "engine/SyntaxPrefilter.h"

namespace engine {

struct CommandDef {
  // Positions 1..SyntaxCapacity; 1..SyntaxCount in use (element 0 is never used).
  QVector<QString> Syntaxes{QString()};
  QVector<bool> SyntaxIsC{false};
  // For placeholder %d (d = 1..9): its value reaches at most to the MaxRepeat(d)-th
  // occurrence of the literal that follows it; 0 = no limit.
  std::array<quint8, 10> MaxRepeat{0, 5, 5, 5, 5, 5, 5, 5, 5, 5};
  bool NoRepeat = false;
  bool NoRepeatInList = false;
  int SyntaxCount = 0;
  int SyntaxCapacity = 0;
  QString Comment;
  QString Alternative;
  QString Command;       // lines joined by Chr(8)
  QString CheckCommand;  // lines joined by Chr(8)
  QString ListCommand;   // lines joined by Chr(8)
  bool HighPriority = false;
  QStringList NeededWords;  // lower case; NeededWordCount = its size
  int NeededWordCount = 0;
};

}  // namespace engine

// A command holds only Qt's own containers and plain values: moved as its bytes when the
// list of a block grows.
Q_DECLARE_TYPEINFO(engine::CommandDef, Q_RELOCATABLE_TYPE);

namespace engine {

struct SyntaxIndexEntry {
  int CommandIndex = 0;
  int SyntaxIndex = 0;
  int Weight = 0;
};

struct CommandBlock {
  // Positions 1..CommandCapacity; 1..CommandCount in use (element 0 is never used).
  QVector<CommandDef> Commands{CommandDef()};
  int CommandCount = 0;
  int CommandCapacity = 0;
  // Position 0 is the sentinel; 1..SyntaxTotal every syntax in the order they are tried.
  QVector<SyntaxIndexEntry> SyntaxIndex{SyntaxIndexEntry{0, 0, 2147483647}};
  int SyntaxTotal = 0;
  // The syntaxes of the index made ready for matching, position by position, and their
  // quick checks in one compact list. Built with the index and dropped when the block's
  // commands are counted anew; whoever changes a syntax builds the index again. An entry
  // whose Source is no longer the command's syntax is not used.
  QVector<PreparedSyntax> Prepared;
  QVector<SyntaxQuickCheck> QuickChecks;
  // The positions of the index filed by what their syntaxes begin or end with; built and
  // dropped together with Prepared.
  SyntaxPrefilter Prefilter;
  QString Name;
  QString FileName;
  // Name trimmed and in lower case, the way blocks are looked up; made again whenever Name
  // is no longer NameKeyOf.
  QString NameKey;
  QString NameKeyOf;
};

// The process-wide block table: entry 0 is the standard block ("Commands.obc"). A deque,
// so that appending a block during an interpretation leaves references to others valid.
extern std::deque<CommandBlock> CommandBlocks;

// Builds the table at start-up: the standard block, then the blocks registered under
// the machine-wide key "Software\Calyra\Orbelin\CommandBlocks"; reads the standard block.
void LoadCommandBlocks();

// Index of the block with this name (trimmed, case ignored); appends and reads an unknown
// one; -1 when it cannot be read.
int GetCommandBlock(const QString& Name);

// True when Block names an entry of the table.
bool IsValidBlock(int Block);

void SetCommandCount(int BlockIndex, int Count);
void SetSyntaxCount(CommandDef& Def, int Count);

// Rebuilds the block's index; False when a high-priority syntax is too heavy for the
// weight range (the index is then left as it was).
bool BuildSyntaxIndex(int BlockIndex, int Total);
void SortSyntaxIndex(QVector<SyntaxIndexEntry>& Entries);
// True exactly when B ranks ahead of A.
bool SyntaxIndexBefore(const SyntaxIndexEntry& A, const SyntaxIndexEntry& B);
// Number of characters of the syntax that are not placeholder markers.
int GetSyntaxWeight(const QString& Syntax);

// Chr(8), the separator of the lines of a command text.
inline constexpr QChar LineSep = QChar(8);

}  // namespace engine
