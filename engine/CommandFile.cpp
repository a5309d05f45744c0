#include "engine/CommandFile.h"
#include "platform/Runtime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cmath>

#include "engine/Answer.h"
#include "engine/CommandBlocks.h"
#include "engine/EngineHost.h"
#include "engine/PlainLine.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/Win1252.h"

namespace engine {

namespace {

// The lines of a file, split at CR LF, CR or LF. Each line is read as UTF-8, or as ANSI
// when it is not: a line added by an ANSI editor, or a file cut inside a character,
// leaves the other lines' texts as they are.
QStringList splitLines(const QByteArray& bytes) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i <= bytes.size(); ++i) {
    if (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n') continue;
    lines << platform::decodeTextFile(bytes.mid(start, i - start));
    if (i + 1 < bytes.size() && bytes[i] == '\r' && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  return lines;
}

void appendLine(QString& field, const QString& value) {
  if (field.isEmpty())
    field = value;
  else
    field += LineSep + value;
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

// Applies one line to the command; False when the line makes the read fail.
bool applyLine(CommandDef& def, const QString& line, int& syntaxesRead) {
  const qsizetype eq = line.indexOf(u'=');
  // Flag words hold no "=": the long key lines are not lowered whole.
  const QString lower = eq >= 0 ? QString() : LowerCase(line);
  if (lower == u"norepeat" || lower == u"norepetition" || lower == u"dontrepeat") {
    def.NoRepeat = true;
    return true;
  }
  if (lower == u"norepeatinlist" || lower == u"norepetitioninlist" || lower == u"dontrepeatinlist") {
    def.NoRepeatInList = true;
    return true;
  }
  if (lower == u"highpriority") {
    def.HighPriority = true;
    return true;
  }
  QString key, value;
  if (eq >= 0) {
    key = LowerCase(platform::Trim(line.left(eq)));
    value = platform::Trim(line.mid(eq + 1));
  } else {
    key = lower;
  }
  if (key == u"syntax" || key == u"syntaxc") {
    SetSyntaxCount(def, def.SyntaxCount + 1);
    def.Syntaxes[def.SyntaxCount] = value;
    def.SyntaxIsC[def.SyntaxCount] = (key == u"syntaxc");
    ++syntaxesRead;
  } else if (key == u"command") {
    appendLine(def.Command, value);
  } else if (key == u"checkcommand") {
    appendLine(def.CheckCommand, value);
  } else if (key == u"listcommand") {
    appendLine(def.ListCommand, value);
  } else if (key == u"comment") {
    def.Comment = value;
  } else if (key == u"alternative") {
    def.Alternative = value;
  } else if (key == u"neededwords") {
    def.NeededWords = MatchLetters(value.toLower()).split(u'\t');
    def.NeededWordCount = int(def.NeededWords.size());
  } else if (key.left(9) == u"maxrepeat") {
    const QChar last = key.back();
    if (!last.isDigit() || last.unicode() > u'9') return false;
    quint8 n = 0;
    if (!parseMaxRepeat(value, n)) return false;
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
  for (const QString& raw : splitLines(bytes)) {
    const QString line = platform::Trim(raw);
    if (line.isEmpty()) continue;
    if (line == u"#") {
      open = false;
      continue;
    }
    if (!open) {
      SetCommandCount(BlockIndex, CommandBlocks[size_t(BlockIndex)].CommandCount + 1);
      open = true;
    }
    CommandBlock& block = CommandBlocks[size_t(BlockIndex)];
    if (!applyLine(block.Commands[block.CommandCount], line, syntaxesRead)) {
      reportLoadFailure(fileName, ShowErrors);
      return false;
    }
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
