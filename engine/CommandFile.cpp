#include "engine/CommandFile.h"
#include "platform/Runtime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>
#include <QVarLengthArray>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/Answer.h"
#include "engine/CommandBlocks.h"
#include "engine/EngineHost.h"
#include "engine/PlainLine.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/Win1252.h"

namespace engine {

namespace {

// Calls Visit with each line of a file, split at CR LF, CR or LF. A file of UTF-8 (the usual
// case) is decoded once; otherwise each line is read as UTF-8, or as ANSI when it is not: a
// line added by an ANSI editor, or a file cut inside a character, leaves the other lines'
// texts as they are. False as soon as Visit returns false.
template <typename F>
bool forEachLine(const QByteArray& bytes, F&& Visit) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(bytes);
  if (!utf8.hasError()) {
    const QStringView all(text);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= all.size(); ++i) {
      if (i < all.size() && all[i] != u'\r' && all[i] != u'\n') continue;
      QStringView line = all.mid(start, i - start);
      if (line.startsWith(QChar(0xFEFF))) line = line.mid(1);  // a byte order mark
      if (!Visit(line)) return false;
      if (i + 1 < all.size() && all[i] == u'\r' && all[i + 1] == u'\n') ++i;
      start = i + 1;
    }
    return true;
  }
  qsizetype start = 0;
  for (qsizetype i = 0; i <= bytes.size(); ++i) {
    if (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n') continue;
    const QString line = platform::decodeTextFile(bytes.mid(start, i - start));
    if (!Visit(QStringView(line))) return false;
    if (i + 1 < bytes.size() && bytes[i] == '\r' && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  return true;
}

// Text without the spaces at both ends, as platform::Trim.
QStringView trimmedSpaces(QStringView text) {
  while (!text.isEmpty() && text.front() == u' ') text = text.mid(1);
  while (!text.isEmpty() && text.back() == u' ') text.chop(1);
  return text;
}

// Whether Key is Name (lower-case ASCII) in any letter case. Keys are compared letter by
// letter; one with a character beyond ASCII goes to the full Unicode comparison.
bool isKey(QStringView key, std::string_view name) {
  if (key.size() != qsizetype(name.size())) return false;
  for (qsizetype i = 0; i < key.size(); ++i) {
    char16_t c = key[i].unicode();
    if (c >= 0x80) return key.compare(QLatin1StringView(name.data(), qsizetype(name.size())), Qt::CaseInsensitive) == 0;
    if (unsigned(c - u'A') < 26u) c = char16_t(c + 0x20);
    if (c != char16_t(name[size_t(i)])) return false;
  }
  return true;
}

void appendLine(QString& field, QStringView value) {
  if (field.isEmpty())
    field = value.toString();
  else
    field.append(LineSep).append(value);
}

// A "maxrepeat" value: "infinite" (0) or a whole number 0..255 (a decimal part is rounded).
bool parseMaxRepeat(const QString& value, quint8& out) {
  if (value.compare(QStringLiteral("infinite"), Qt::CaseInsensitive) == 0) {
    out = 0;
    return true;
  }
  bool ok = false;
  double n = value.toInt(&ok);
  if (!ok) {
    n = QLocale(QLocale::German).toDouble(value, &ok);
    if (!ok) n = value.toDouble(&ok);
    if (!ok || !std::isfinite(n)) return false;
    n = std::nearbyint(n);  // halves to even
  }
  if (n < 0 || n > 255) return false;
  out = quint8(n);
  return true;
}

// Applies a line without "=" that is a flag word to the command; False for any other line.
bool appliedFlag(CommandDef& def, QStringView line) {
  if (isKey(line, "norepeat") || isKey(line, "norepetition") || isKey(line, "dontrepeat"))
    def.NoRepeat = true;
  else if (isKey(line, "norepeatinlist") || isKey(line, "norepetitioninlist") || isKey(line, "dontrepeatinlist"))
    def.NoRepeatInList = true;
  else if (isKey(line, "highpriority"))
    def.HighPriority = true;
  else
    return false;
  return true;
}

// The lists of needed words read so far from one file, each with its text as written: commands
// written by a generator share a few lists, which are then read once and shared.
using NeededWordLists = QVarLengthArray<std::pair<QString, QStringList>, 16>;

const QStringList& neededWords(QStringView value, NeededWordLists& read) {
  for (const auto& [text, words] : read)
    if (text == value) return words;
  read.append({value.toString(), MatchLetters(value.toString().toLower()).split(u'\t')});
  return read.back().second;
}

// Applies one line (trimmed, not empty) to the command; False when the line makes the read
// fail. The keys are compared without regard to case; a key without "=" has an empty value.
bool applyLine(CommandDef& def, QStringView line, int& syntaxesRead, NeededWordLists& needed) {
  const qsizetype eq = line.indexOf(u'=');
  if (eq < 0 && appliedFlag(def, line)) return true;
  const QStringView key = eq < 0 ? line : trimmedSpaces(line.left(eq));
  const QStringView value = eq < 0 ? QStringView() : trimmedSpaces(line.mid(eq + 1));
  const bool syntaxC = isKey(key, "syntaxc");
  if (syntaxC || isKey(key, "syntax")) {
    SetSyntaxCount(def, def.SyntaxCount + 1);
    def.Syntaxes[def.SyntaxCount] = value.toString();
    def.SyntaxIsC[def.SyntaxCount] = syntaxC;
    ++syntaxesRead;
  } else if (isKey(key, "command")) {
    appendLine(def.Command, value);
  } else if (isKey(key, "checkcommand")) {
    appendLine(def.CheckCommand, value);
  } else if (isKey(key, "listcommand")) {
    appendLine(def.ListCommand, value);
  } else if (isKey(key, "comment")) {
    def.Comment = value.toString();
  } else if (isKey(key, "alternative")) {
    def.Alternative = value.toString();
  } else if (isKey(key, "neededwords")) {
    def.NeededWords = neededWords(value, needed);
    def.NeededWordCount = int(def.NeededWords.size());
  } else if (key.size() >= 9 && isKey(key.left(9), "maxrepeat")) {
    const QChar last = key.back();
    if (!last.isDigit() || last.unicode() > u'9') return false;
    quint8 n = 0;
    if (!parseMaxRepeat(value.toString(), n)) return false;
    def.MaxRepeat[last.unicode() - u'0'] = n;
  }
  return true;
}

void reportLoadFailure(const QString& fileName, bool showErrors) {
  if (showErrors) {
    ShowApologyWarning(QStringLiteral("die Datei\r\n") + fileName +
                       QStringLiteral("\r\nkonnte nicht geladen werden. Sie werden daher keine "
                                      "Befehle aus diesem Befehlssatz verwenden können."));
  } else {
    SetAnswer(QStringLiteral("die Datei\r\n") + fileName + QStringLiteral("\r\nkonnte nicht geladen werden."),
              IconWarning);
  }
}

}  // namespace

bool LoadCommandFile(int BlockIndex, bool ShowErrors) {
  if (!IsValidBlock(BlockIndex)) return false;
  int syntaxesRead = 0;
  NeededWordLists needed;
  SetCommandCount(BlockIndex, 0);
  const QString fileName = CommandBlocks[size_t(BlockIndex)].FileName;

  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    reportLoadFailure(fileName, ShowErrors);
    return false;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    reportLoadFailure(fileName, ShowErrors);
    return false;
  }
  file.close();

  bool open = false;
  const bool read = forEachLine(bytes, [&](QStringView raw) {
    const QStringView line = trimmedSpaces(raw);
    if (line.isEmpty()) return true;
    if (line == u"#") {
      open = false;
      return true;
    }
    if (!open) {
      SetCommandCount(BlockIndex, CommandBlocks[size_t(BlockIndex)].CommandCount + 1);
      open = true;
    }
    CommandBlock& block = CommandBlocks[size_t(BlockIndex)];
    return applyLine(block.Commands[block.CommandCount], line, syntaxesRead, needed);
  });
  if (!read) {
    reportLoadFailure(fileName, ShowErrors);
    return false;
  }
  if (!BuildSyntaxIndex(BlockIndex, syntaxesRead)) {
    reportLoadFailure(fileName, ShowErrors);
    return false;
  }
  return true;
}

bool SaveCommandFile(int BlockIndex, const QString& Header) {
  if (!IsValidBlock(BlockIndex)) return false;
  CommandBlock& block = CommandBlocks[size_t(BlockIndex)];
  // The program folder may be read-only: a command file of the program folder is written
  // to the user's data folder, where it is read from from then on.
  const QFileInfo info(block.FileName);
  if (QDir(info.absolutePath()) == QDir(platform::programFolder()))
    block.FileName = platform::programFileForWrite(info.fileName());
  QStringList out;
  out << Header << QString() << QString();
  for (int c = 1; c <= block.CommandCount; ++c) {
    const CommandDef& def = block.Commands[c];
    if (c > 1) out << QString() << QStringLiteral("#");
    for (int s = 1; s <= def.SyntaxCount; ++s)
      out << (def.SyntaxIsC[s] ? QStringLiteral("SyntaxC=") : QStringLiteral("Syntax=")) + def.Syntaxes[s];
    for (int d = 1; d <= 9; ++d) {
      if (def.MaxRepeat[d] == 5) continue;
      out << QStringLiteral("MaxRepeat%1=").arg(d) +
                 (def.MaxRepeat[d] == 0 ? QStringLiteral("Infinite") : QString::number(def.MaxRepeat[d]));
    }
    if (def.NoRepeat) out << QStringLiteral("NoRepeat");
    if (def.NoRepeatInList) out << QStringLiteral("NoRepeatInList");
    if (def.HighPriority) out << QStringLiteral("HighPriority");
    if (!def.Comment.isEmpty()) out << QStringLiteral("Comment=") + def.Comment;
    if (!def.Alternative.isEmpty()) out << QStringLiteral("Alternative=") + def.Alternative;
    const auto writeLines = [&out](const QString& key, const QString& text) {
      if (text.isEmpty()) return;
      for (const QString& part : text.split(LineSep)) out << key + part;
    };
    writeLines(QStringLiteral("CheckCommand="), def.CheckCommand);
    writeLines(QStringLiteral("Command="), def.Command);
    writeLines(QStringLiteral("ListCommand="), def.ListCommand);
  }
  // Every line ends with CR LF; the file is replaced whole, never left half-written.
  const QString text = out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  if (!platform::writeFileAtomic(block.FileName, text.toUtf8())) {
    ShowApologyWarning(QStringLiteral("die Datei\r\n") + block.FileName +
                       QStringLiteral("\r\nkonnte nicht gespeichert werden."));
    return false;
  }
  return true;
}

}  // namespace engine
