/*
 * Turns the text of the input line into completion candidates. BuildCompletionList cuts the text
 * into parts, runs the entries of each source through offer, which holds the matching rule, and
 * sorts what each part added as its own group. The word files and program names stay in the shared
 * `sources` between requests, loaded by the first one if nothing has loaded them yet. Program and
 * currency names come through two installed functions; the program one has to be set before that
 * load to count.
 */
#include "engine/InputComplete.h"

#include <QDir>
#include <QFile>
#include <memory>

#include "engine/Answer.h"
#include "engine/CommandBlocks.h"
#include "engine/EngineHost.h"
#include "platform/Paths.h"
#include "platform/Win1252.h"

namespace engine {

namespace {

struct Sources {
  QStringList CompletionWords;
  QStringList LaterWords;
  QStringList ProgramNames;
};

// Null means not loaded yet. A failed load leaves it set with whatever was read, so later requests
// neither retry nor repeat the warning until a reset or an explicit load.
std::unique_ptr<Sources> sources;
std::function<QStringList()> programNamesSource;
std::function<QStringList()> currencyNamesSource;

// Every line of a word file as read (blanks kept, empty lines kept).
bool readWordFile(const QString& name, QStringList& into) {
  const QString path = platform::programFileForRead(name);
  QFile file(path);
  QByteArray bytes;
  bool ok = file.open(QIODevice::ReadOnly);
  if (ok) {
    bytes = file.readAll();
    // readAll returns no error of its own; without this check a broken read would pass as a short
    // or empty file.
    ok = file.error() == QFileDevice::NoError;
  }
  if (!ok) {
    ShowApologyWarning(QStringLiteral("die Datei\r\n") + path +
                       QStringLiteral("\r\nkonnte nicht geladen werden. Die Eingabevervollständigung "
                                      "kann daher nicht verwendet werden."));
    return false;
  }
  QStringList lines = platform::decodeTextFile(bytes).split(u'\n');
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();  // after the last line end
  for (QString& line : lines)
    if (line.endsWith(u'\r')) line.chop(1);
  into += lines;
  return true;
}

// The candidate rule: longer than the part and beginning with it, case ignored.
void offer(CICWordList& list, const QString& s, const QString& part, int lenBefore, bool lowerCase = false) {
  // `part` must already be in lower case, since only the entry is folded here: for "sch", "Schule"
  // is cut to "Sch", folded and accepted.
  const qsizetype n = part.size();
  if (s.size() == n || s.size() < n) return;
  if (s.left(n).toLower() != part) return;
  list.AddItem(lowerCase ? s.toLower() : s, lenBefore, true);
}

bool looksLikePath(const QString& part) {
  // A part ending in "/" is not looked up: "/home" is, "/home/" is not until another letter
  // follows.
  return (part.startsWith(u'/') || part.startsWith(QLatin1String("~/"))) && !part.endsWith(u'/');
}

}  // namespace

bool LoadInputCompleteLists() {
  // readWordFile appends, so a reload starts from an empty object to avoid doubling the words.
  sources = std::make_unique<Sources>();
  if (!readWordFile(QStringLiteral("WordList.obs"), sources->CompletionWords)) return false;
  if (!readWordFile(QStringLiteral("LtrWords.obs"), sources->LaterWords)) return false;
  if (programNamesSource) sources->ProgramNames = programNamesSource();
  return true;
}

void ResetInputCompleteLists() { sources.reset(); }

QStringList FindFiles(const QString& Prefix) {
  QStringList files;
  const qsizetype slash = Prefix.lastIndexOf(u'/');
  if (slash < 0) return files;
  const QString folderPart = Prefix.left(slash + 1);
  const QString namePrefix = Prefix.mid(slash + 1);
  QString folder = folderPart;
  // mid(1) keeps the slash after the home path. Results are built from folderPart instead, so
  // "~/Do" yields "~/Documents", which still begins with the typed part as offer demands.
  if (folder.startsWith(QLatin1String("~/"))) folder = QDir::homePath() + folder.mid(1);
  const QDir dir(folder);
  if (!dir.exists()) return files;
  const QStringList names = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::NoSort);
  for (const QString& name : names) {
    if (name.startsWith(u'.')) continue;
    if (!name.startsWith(namePrefix, Qt::CaseInsensitive)) continue;
    files << folderPart + name;
  }
  return files;
}

void BuildCompletionList(const QString& Text, CICWordList& WordList) {
  if (!sources) LoadInputCompleteLists();
  WordList = CICWordList();
  qsizetype lead = 0;
  while (lead < Text.size() && Text[lead] == u' ') ++lead;
  const QString typed = Text.mid(lead);  // as typed, for folder parts of paths
  const QString t = typed.toLower();
  if (t.isEmpty()) return;
  const int block = GetCommandBlock(QStringLiteral("QAccess.obc"));
  const QStringList currencies = currencyNamesSource ? currencyNamesSource() : QStringList();

  bool first = true;  // the whole text; afterwards the part after the blank at `blank`
  qsizetype blank = -1;
  for (;;) {
    const QString part = first ? t : t.mid(blank + 1);
    const int n = int(part.size());
    if (n >= 2) {
      // Entries up to g belong to earlier parts; sorting from g + 1 leaves their order alone.
      const int g = WordList.Count();
      for (const QString& s : sources->CompletionWords) offer(WordList, s, part, n);
      if (!first)
        for (const QString& s : sources->LaterWords) offer(WordList, s, part, n);
      if (first) {
        if (IsValidBlock(block)) {
          const CommandBlock& b = CommandBlocks[size_t(block)];
          for (int c = 1; c <= b.CommandCount; ++c)
            if (b.Commands[c].SyntaxCount >= 1) offer(WordList, b.Commands[c].Syntaxes[1], part, n);
        }
        for (const QString& s : sources->ProgramNames) offer(WordList, s, part, n, true);
      }
      if (looksLikePath(part)) {
        // The folder part keeps the letters as typed: paths here tell upper from lower case.
        for (const QString& path : FindFiles(typed.mid(blank + 1))) offer(WordList, path, part, n);
      }
      if (!first)
        for (const QString& s : currencies) offer(WordList, s, part, n);
      if (WordList.Count() > g) WordList.Sort2(g + 1, WordList.Count());
    }
    // "kurs eu" is tried as "kurs eu", then "eu". A trailing blank leaves an empty part, which the
    // length test skips.
    const qsizetype next = t.indexOf(u' ', blank + 1);
    if (next < 0) break;
    blank = next;
    first = false;
  }
}

// Takes effect at the next load; names already loaded stay until then.
void setProgramNamesSource(std::function<QStringList()> source) { programNamesSource = std::move(source); }
void setCurrencyNamesSource(std::function<QStringList()> source) { currencyNamesSource = std::move(source); }

}  // namespace engine
