#include "engine/CommandTemplates.h"

#include <QStringList>

#include "engine/ActionDispatcher.h"
#include "engine/CommandBlocks.h"
#include "engine/Interpreter.h"
#include "platform/Runtime.h"
#include "platform/Win1252.h"

namespace engine {

namespace {

// The replacement as the rule states it: %1 first, then %2 in the result, and so on.
bool replaceOneAfterAnother(QString& Text, const QVector<QString>& Values) {
  static const QString markers[] = {QString(),          QStringLiteral("%1"), QStringLiteral("%2"),
                                    QStringLiteral("%3"), QStringLiteral("%4"), QStringLiteral("%5"),
                                    QStringLiteral("%6"), QStringLiteral("%7"), QStringLiteral("%8"),
                                    QStringLiteral("%9")};
  for (int n = 1; n < Values.size(); ++n) {
    // Only a value put in can bring a "%" that was not there before.
    if (!Text.contains(u'%')) return true;
    const QString marker = n < 10 ? markers[n] : u'%' + QString::number(n);
    const qsizetype count = Text.count(marker);
    if (count == 0) continue;
    // Measure before replacing, so an oversized result is never built.
    if (Text.size() + count * (Values[n].size() - marker.size()) > MaxExpandedLength) return false;
    Text.replace(marker, Values[n]);
  }
  return true;
}

}  // namespace

bool ReplacePlaceholders(QString& Text, const QVector<QString>& Values) {
  const qsizetype highest = Values.size() - 1;
  if (highest < 1) return true;
  if (highest > 9) return replaceOneAfterAnother(Text, Values);
  // One pass finds the markers. When no value put in holds a "%" and no "%" stands before
  // a marker, no replacement can make a new marker, and one pass gives the same text as
  // replacing one number after the other.
  const QChar* text = Text.constData();
  const qsizetype size = Text.size();
  qsizetype counts[10] = {};
  bool found = false;
  for (qsizetype i = Text.indexOf(u'%'); i >= 0 && i + 1 < size; i = Text.indexOf(u'%', i + 1)) {
    const char16_t next = text[i + 1].unicode();
    if (next == u'%') return replaceOneAfterAnother(Text, Values);
    if (next >= u'1' && next - u'0' <= highest) {
      ++counts[next - u'0'];
      found = true;
    }
  }
  if (!found) return true;
  qsizetype length = size;
  for (int n = 1; n <= highest; ++n) {
    if (counts[n] == 0) continue;
    if (Values[n].contains(u'%')) return replaceOneAfterAnother(Text, Values);
    length += counts[n] * (Values[n].size() - 2);
    // Too long on the way: the rule's own steps leave the text as they would.
    if (length > MaxExpandedLength) return replaceOneAfterAnother(Text, Values);
  }
  QString out;
  out.reserve(length);
  qsizetype done = 0;
  for (qsizetype i = Text.indexOf(u'%'); i >= 0 && i + 1 < size; i = Text.indexOf(u'%', i + 1)) {
    const char16_t next = text[i + 1].unicode();
    if (next < u'1' || next - u'0' > highest) continue;
    out.append(text + done, i - done);
    out += Values[next - u'0'];
    done = i + 2;
    ++i;
  }
  out.append(text + done, size - done);
  Text = out;
  return true;
}

namespace {

// Templates that run an action or another block; their results are cached per request.
bool cachedTemplate(QString name, const QString& argument, QString& value, bool checkOnly, int depth) {
  bool fresh = false;
  if (name.startsWith(u'^')) {
    fresh = true;
    name = platform::Trim(name.mid(1));
  }
  const QString key = LowerCase(name + u'|' + argument);
  if (!fresh && ResultCache) {
    const auto it = ResultCache->constFind(key);
    if (it != ResultCache->constEnd()) {
      if (!it->has_value()) return false;
      if (!checkOnly) value = **it;
      return true;
    }
  }
  value.clear();
  bool ok = false;
  if (name.compare(QStringLiteral("command"), Qt::CaseInsensitive) == 0) {
    QStringList args = argument.split(u'\t');
    QString word = args[0];
    int nestedDepth = depth + 1;
    ok = ExecuteAction(word, args, nestedDepth, value);
  } else {
    // A missing file is not cached with the results (the next request looks again), but
    // within this request it is not looked for again.
    const auto blockKey = [&name] { return platform::Trim(name).toLower(); };
    if (MissingBlocks && !MissingBlocks->isEmpty() && MissingBlocks->contains(blockKey())) return false;
    const int block = GetCommandBlock(name);
    if (block < 0) {
      if (MissingBlocks) MissingBlocks->insert(blockKey());
      return false;
    }
    AlternativesList none;
    QString title = QStringLiteral("|");
    ok = InterpretInput(argument, block, depth + 1, false, none, value, checkOnly, checkOnly, checkOnly, title, 0,
                        QString(), false, false);
  }
  if (ResultCache && !(fresh && ResultCache->contains(key))) {
    if (!ok)
      ResultCache->insert(key, std::nullopt);
    else if (!checkOnly)
      ResultCache->insert(key, value);
  }
  return ok;
}

// Computes the value of one template; False when it fails.
bool templateValue(const QString& name, const QString& argument, QString& value, bool checkOnly, int depth) {
  // Most templates name a block or "command": they are told apart from the string functions
  // without a copy of the name.
  const auto is = [&name](QStringView function) { return name.compare(function, Qt::CaseInsensitive) == 0; };
  if (name.size() > 11 || name.contains(u'.')) return cachedTemplate(name, argument, value, checkOnly, depth);
  if (is(u"trim")) {
    value = argument;
  } else if (is(u"upcasetrim") || is(u"upcase")) {
    value = argument.toUpper();
  } else if (is(u"lowcasetrim") || is(u"lowcase")) {
    value = argument.toLower();
  } else if (is(u"firstupcase") || is(u"firstup")) {
    if (argument.isEmpty()) return false;
    value = argument.left(1).toUpper() + argument.mid(1);
  } else if (is(u"char")) {
    bool ok = false;
    const int code = argument.toInt(&ok);
    if (!ok || code < 0 || code > 255) return false;
    value = platform::fromWin1252(QByteArray(1, char(code)));
  } else if (is(u"newline")) {
    value = QStringLiteral("\r\n");
  } else {
    return cachedTemplate(name, argument, value, checkOnly, depth);
  }
  return true;
}

}  // namespace

namespace {

QStringView trimmed(QStringView Text) {
  while (!Text.isEmpty() && Text.front() == u' ') Text = Text.mid(1);
  while (!Text.isEmpty() && Text.back() == u' ') Text.chop(1);
  return Text;
}

// Text.indexOf("%" + Second, From), found through the "%" alone.
qsizetype findMarker(const QString& Text, QChar Second, qsizetype From) {
  const qsizetype size = Text.size();
  for (qsizetype i = Text.indexOf(u'%', From); i >= 0 && i + 1 < size; i = Text.indexOf(u'%', i + 1))
    if (Text[i + 1] == Second) return i;
  return -1;
}

}  // namespace

bool ExpandCommandText(const QString& Text, QVector<QString>& Values, QString& Out, bool CheckOnly, bool NoLiterals,
                       int& Depth, int& FailedPlaceholder) {
  qsizetype open = findMarker(Text, u'<', 0);
  if (open < 0) {
    if (!NoLiterals) {
      Out = Text;
      if (!ReplacePlaceholders(Out, Values)) return false;
    }
    return true;
  }
  QString out;
  qsizetype done = 0;
  while (open >= 0) {
    if (!NoLiterals) out += QStringView(Text).mid(done, open - done);
    const qsizetype close = findMarker(Text, u'>', open + 2);
    if (close < 0) return false;
    const QStringView inner = QStringView(Text).mid(open + 2, close - open - 2);
    const qsizetype bar = inner.indexOf(u'|');
    const QString name = trimmed(bar >= 0 ? inner.left(bar) : inner).toString();
    QString argument = bar >= 0 ? trimmed(inner.mid(bar + 1)).toString() : QString();
    FailedPlaceholder = GetLonePlaceholderNumber(argument);
    if (!ReplacePlaceholders(argument, Values)) return false;
    argument = platform::Trim(argument);
    QString value;
    if (!templateValue(name, argument, value, CheckOnly, Depth)) return false;
    if (!NoLiterals) {
      out += value;
      if (out.size() > MaxExpandedLength) return false;
    }
    done = close + 2;
    open = findMarker(Text, u'<', done);
  }
  if (!NoLiterals) {
    out += QStringView(Text).mid(done);
    if (!ReplacePlaceholders(out, Values)) return false;
    Out = out;
  }
  FailedPlaceholder = 0;
  return true;
}

bool ExecuteCommandList(const QString& Text, QVector<QString>& Values, int& Depth, QString& OutText,
                        int& FailedPlaceholder) {
  const auto run = [&](const QString& line) {
    QString expanded;
    if (!ExpandCommandText(line, Values, expanded, false, false, Depth, FailedPlaceholder)) return false;
    QStringList args = expanded.split(u'\t');
    QString word = args[0];
    args[0].clear();
    return ExecuteAction(word, args, Depth, OutText);
  };
  // Most command texts are one line: that is run as it is, without a list of lines.
  if (!Text.contains(LineSep)) return run(Text);
  bool result = false;
  for (const QString& line : Text.split(LineSep)) {
    result = run(line);
    if (!result) return false;
  }
  return result;
}

}  // namespace engine
