#include "engine/CommandBlocks.h"

#include <QHash>
#include <algorithm>
#include "platform/Runtime.h"

#include "engine/CommandFile.h"
#include "platform/Paths.h"
#include "shell/modRegTools.h"

namespace engine {

std::deque<CommandBlock> CommandBlocks;

namespace {

const QString kBlocksKey = QStringLiteral("Software\\Calyra\\Orbelin\\CommandBlocks");

}  // namespace

bool IsValidBlock(int Block) { return Block >= 0 && size_t(Block) < CommandBlocks.size(); }

void LoadCommandBlocks() {
  CommandBlocks.clear();
  CommandBlock standard;
  standard.FileName = platform::programFolder() + QStringLiteral("Commands.obc");
  standard.Name = QStringLiteral("(Standard)");
  CommandBlocks.push_back(standard);

  const auto values = shell::GetRegValues(kBlocksKey, shell::HKEY_LOCAL_MACHINE);
  for (const auto& pair : values) {
    CommandBlock block;
    block.Name = pair.first;
    block.FileName = pair.second;
    CommandBlocks.push_back(block);
  }
  LoadCommandFile(0, true);
}

namespace {

// Key == Name in lower case, for a name of Latin-1 characters (which lower case one by one).
bool isKeyOf(const QString& Key, QStringView Name) {
  if (Key.size() != Name.size()) return false;
  for (qsizetype i = 0; i < Name.size(); ++i) {
    char16_t c = Name[i].unicode();
    if (unsigned(c - u'A') < 26u || (unsigned(c - 0xC0) < 31u && c != 0xD7)) c = char16_t(c + 0x20);
    if (Key[i].unicode() != c) return false;
  }
  return true;
}

bool isLatin1(QStringView Text) {
  for (const QChar c : Text)
    if (c.unicode() >= 0x100) return false;
  return true;
}

}  // namespace

int GetCommandBlock(const QString& Name) {
  QStringView trimmedView(Name);
  while (!trimmedView.isEmpty() && trimmedView.front() == u' ') trimmedView = trimmedView.mid(1);
  while (!trimmedView.isEmpty() && trimmedView.back() == u' ') trimmedView.chop(1);
  // Block names are looked up for every template that names one: compared in place.
  const bool inPlace = isLatin1(trimmedView);
  const QString key = inPlace ? QString() : LowerCase(trimmedView.toString());
  for (size_t i = 0; i < CommandBlocks.size(); ++i) {
    CommandBlock& b = CommandBlocks[i];
    // The same text object when the name is unchanged: no characters to compare.
    if (b.NameKeyOf.constData() != b.Name.constData() && b.NameKeyOf != b.Name) {
      b.NameKey = LowerCase(platform::Trim(b.Name));
      b.NameKeyOf = b.Name;
    }
    if (inPlace ? isKeyOf(b.NameKey, trimmedView) : b.NameKey == key) return int(i);
  }
  const QString trimmed = trimmedView.toString();

  CommandBlock block;
  // A bare file name lies in the program folder; a file the program writes itself
  // ("QAccess.obc") is taken from the user's data folder when it is there.
  if (trimmed.contains(u'\\') || trimmed.contains(u'/'))
    block.FileName = trimmed;
  else
    block.FileName = platform::programFileForRead(trimmed);
  block.Name = trimmed;
  CommandBlocks.push_back(block);
  const int index = int(CommandBlocks.size()) - 1;
  if (LoadCommandFile(index, false)) return index;
  CommandBlocks.pop_back();
  return -1;
}

void SetCommandCount(int BlockIndex, int Count) {
  if (!IsValidBlock(BlockIndex)) return;
  CommandBlock& block = CommandBlocks[size_t(BlockIndex)];
  if (Count < 0) Count = 0;
  const int capacity = (Count + 9) / 10 * 10;
  if (capacity != block.CommandCapacity) {
    block.Commands.resize(capacity + 1);
    block.CommandCapacity = capacity;
  }
  // The prepared syntaxes belong to the commands as they were; the next index build
  // prepares them again.
  block.Prepared.clear();
  block.QuickChecks.clear();
  block.Prefilter.clear();
  // Positions beyond the count are fresh commands when they are used again.
  for (int i = Count + 1; i <= block.CommandCount && i <= capacity; ++i) block.Commands[i] = CommandDef();
  block.CommandCount = Count;
}

void SetSyntaxCount(CommandDef& Def, int Count) {
  if (Count < 0) Count = 0;
  const int capacity = Count == 1 ? 1 : (Count + 4) / 5 * 5;
  if (capacity != Def.SyntaxCapacity) {
    Def.Syntaxes.resize(capacity + 1);
    Def.SyntaxIsC.resize(capacity + 1);
    Def.SyntaxCapacity = capacity;
  }
  Def.SyntaxCount = Count;
}

int GetSyntaxWeight(const QString& Syntax) {
  int weight = int(Syntax.size());
  qsizetype i = Syntax.indexOf(u'%');
  while (i >= 0) {
    if (i + 1 < Syntax.size() && Syntax[i + 1] >= u'1' && Syntax[i + 1] <= u'9') weight -= 2;
    i = Syntax.indexOf(u'%', i + 1);
  }
  return weight;
}

bool SyntaxIndexBefore(const SyntaxIndexEntry& A, const SyntaxIndexEntry& B) {
  if (B.Weight != A.Weight) return B.Weight > A.Weight;
  if (B.CommandIndex != A.CommandIndex) return B.CommandIndex < A.CommandIndex;
  return B.SyntaxIndex < A.SyntaxIndex;
}

void SortSyntaxIndex(QVector<SyntaxIndexEntry>& Entries) {
  // The order is total (a command and its syntax are one place), so any sort gives the same;
  // on the list's own memory, without a look at its sharing for every element.
  if (Entries.size() < 2) return;
  SyntaxIndexEntry* first = Entries.data();
  std::sort(first, first + Entries.size(),
            [](const SyntaxIndexEntry& a, const SyntaxIndexEntry& b) { return SyntaxIndexBefore(b, a); });
}

bool BuildSyntaxIndex(int BlockIndex, int Total) {
  if (!IsValidBlock(BlockIndex)) return false;
  CommandBlock& block = CommandBlocks[size_t(BlockIndex)];
  if (Total < 0) Total = 0;
  QVector<SyntaxIndexEntry> index(Total + 1);
  int n = 0;
  for (int c = 1; c <= block.CommandCount; ++c) {
    CommandDef& def = block.Commands[c];
    if (def.SyntaxCount <= 0) continue;
    if (def.SyntaxCapacity != def.SyntaxCount) {
      def.Syntaxes.resize(def.SyntaxCount + 1);
      def.SyntaxIsC.resize(def.SyntaxCount + 1);
      def.SyntaxCapacity = def.SyntaxCount;
    }
    for (int s = 1; s <= def.SyntaxCount; ++s) {
      ++n;
      qint64 weight = GetSyntaxWeight(def.Syntaxes[s]);
      if (def.HighPriority) weight += 2147480000;
      if (weight > 2147483647 || n > Total) return false;
      index[n] = SyntaxIndexEntry{c, s, int(weight)};
    }
  }
  index[0] = SyntaxIndexEntry{0, 0, 2147483647};
  SortSyntaxIndex(index);
  // Commands with the same needed words share one list, so that the interpreter looks for
  // them once per input rather than once per command.
  QHash<QStringList, QStringList> neededLists;
  for (int c = 1; c <= block.CommandCount; ++c) {
    QStringList& words = block.Commands[c].NeededWords;
    if (words.isEmpty()) continue;
    const auto it = neededLists.constFind(words);
    if (it == neededLists.constEnd())
      neededLists.insert(words, words);
    else
      words = *it;
  }
  QVector<PreparedSyntax> prepared(Total + 1);
  QVector<SyntaxQuickCheck> checks(Total + 1);
  for (int i = 1; i <= Total; ++i) {
    const SyntaxIndexEntry& e = index[i];
    if (e.CommandIndex < 1 || e.SyntaxIndex < 1) continue;  // a place the count left empty
    prepared[i] = PrepareSyntax(block.Commands[e.CommandIndex].Syntaxes[e.SyntaxIndex]);
    checks[i] = prepared[i].Quick;
  }
  block.SyntaxIndex = index;
  block.SyntaxTotal = Total;
  block.Prepared = prepared;
  block.QuickChecks = checks;
  block.Prefilter.build(prepared);
  return true;
}

}  // namespace engine
