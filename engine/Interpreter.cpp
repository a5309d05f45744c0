#include "engine/Interpreter.h"

#include <QStringBuilder>
#include <QVarLengthArray>

#include "engine/Answer.h"
#include "engine/CommandBlocks.h"
#include "engine/CommandFile.h"
#include "engine/CommandTemplates.h"
#include "engine/EngineHost.h"
#include "engine/PlainLine.h"
#include "platform/Runtime.h"
#include "platform/Trace.h"

namespace engine {

bool EngineBusy = false;
TemplateCache* ResultCache = nullptr;
QSet<QString>* MissingBlocks = nullptr;
bool TraceActions = false;

namespace {

constexpr int kMaxDepth = 20;

// Top-level interpretations may nest (a window starts one while another waits in a
// bubble). Each gets its own cache; ending the inner one gives the outer one its cache
// back and leaves EngineBusy set while the outer one still runs.
int topLevelRunning = 0;

class TopLevelScope {
 public:
  TopLevelScope() : previous_(ResultCache), previousMissing_(MissingBlocks) {
    cache_.reserve(32);  // a typical sentence leaves a few dozen results
    ResultCache = &cache_;
    MissingBlocks = &missing_;
    ++topLevelRunning;
    EngineBusy = true;
    TraceActions = platform::traceEnabled();
  }
  ~TopLevelScope() {
    ResultCache = previous_;
    MissingBlocks = previousMissing_;
    --topLevelRunning;
    EngineBusy = topLevelRunning > 0;
  }
  TopLevelScope(const TopLevelScope&) = delete;
  TopLevelScope& operator=(const TopLevelScope&) = delete;

 private:
  TemplateCache cache_;
  TemplateCache* previous_;
  QSet<QString> missing_;
  QSet<QString>* previousMissing_;
};

enum class Outcome { Continue, SyntaxDone, EndTrue, EndFalse };

}  // namespace

qsizetype FindNthOccurrence(const QString& Text, const QString& Find, int N, qsizetype Start) {
  if (N < 1 || Start < 1) return 0;
  qsizetype pos = 0;
  qsizetype from = Start - 1;
  for (int i = 0; i < N; ++i) {
    const qsizetype found = Text.indexOf(Find, from);
    if (found < 0) return 0;
    pos = found + 1;
    from = found + 1;
  }
  return pos;
}

int FindPlaceholderPart(int Number, const QVector<SyntaxPart>& Parts) {
  for (int i = 0; i < Parts.size(); ++i)
    if (Parts[i].Placeholder == Number) return i + 1;
  return 0;
}

int GetLonePlaceholderNumber(const QString& Text) {
  const qsizetype first = Text.indexOf(u'%');
  if (first < 0 || Text.indexOf(u'%', first + 1) >= 0) return 0;
  if (first + 1 >= Text.size()) return 0;
  const QChar d = Text[first + 1];
  if (d < u'1' || d > u'9') return 0;
  return d.unicode() - u'0';
}

namespace {

class Interpretation {
 public:
  // Tentative: the line read with a full stop that may be its last word's own; when no
  // command runs with it, the interpretation ends without an answer (taken() is false) and
  // the caller reads the line without that full stop.
  Interpretation(const QString& input, int block, int depth, bool interactive, AlternativesList& alternatives,
                 QString& returnText, bool forceChoice, bool stopAtFirst, bool quiet, QString& listTitle,
                 int chosenIndex, const QString& chosenValues, bool skipFirst, bool altBubbleHigh,
                 PlainLine::Marks marks, bool tentative)
      : input_(input),
        block_(block),
        depth_(depth),
        interactive_(interactive),
        alternatives_(alternatives),
        returnText_(returnText),
        forceChoice_(forceChoice),
        stopAtFirst_(stopAtFirst),
        quiet_(quiet),
        listTitle_(listTitle),
        chosenIndex_(chosenIndex),
        chosenValues_(chosenValues),
        skipFirst_(skipFirst),
        altBubbleHigh_(altBubbleHigh),
        tentative_(tentative),
        marks_(marks),
        line_(input, marks) {}

  bool run();
  // Whether a command ran (successfully, or failing with its own answer).
  bool taken() const { return taken_; }
  // Whether the line keeps a full stop as its last word's own.
  bool keepsOwnDot() const { return line_.keptOwnDot(); }

 private:
  Outcome handleMatch(int position, const CommandDef& def, bool syntaxIsC);
  Outcome collect(int position, const CommandDef& def);
  bool trySyntax(int position, const CommandDef& def, const PreparedSyntax& syntax, bool syntaxIsC, bool& ended);
  qsizetype placeholderEnd(const CommandDef& def, int part) const;
  bool hasNeededWord(const CommandDef& def);
  void finishWithoutCommand();

  const QString& input_;
  int block_;
  int depth_;
  bool interactive_;
  AlternativesList& alternatives_;
  QString& returnText_;
  bool forceChoice_;
  bool stopAtFirst_;
  bool quiet_;
  QString& listTitle_;
  int chosenIndex_;
  const QString& chosenValues_;
  bool skipFirst_;
  bool altBubbleHigh_;
  bool tentative_;
  PlainLine::Marks marks_;
  bool taken_ = false;

  // The alternatives list; made when first needed (most nested interpretations need none).
  AlternativesList list_;
  const AlternativesList& list() {
    if (!list_) list_ = std::make_shared<CStringLongStringStack>();
    return list_;
  }
  // The line in its plain form; match_ is its match form, whole_ what a placeholder that
  // takes the whole line gets.
  const PlainLine line_;
  const QString& match_ = line_.match();
  const QString whole_ = line_.whole();
  // The line with its commas and colons between words, for the syntaxes that write them
  // (made when the first such syntax is tried on a line that has them); the line the
  // syntax being tried is matched with.
  std::optional<PlainLine> kept_;
  QString keptWhole_;
  const PlainLine* current_ = &line_;
  const PlainLine& lineFor(const SyntaxQuickCheck& Check) {
    if (!Check.KeepsSeparators || !line_.leftOutSeparators()) return line_;
    if (!kept_) {
      kept_.emplace(input_, marks_, PlainLine::Separators::Kept);
      keptWhole_ = kept_->whole();
    }
    return *kept_;
  }
  bool listMode_ = false;
  bool useChosen_ = false;
  bool matched_ = false;
  QString savedAnswerText_;
  platform::AnswerIcon savedAnswerIcon_ = IconNone;
  int failedPlaceholder_ = 0;
  // Working data of the syntax being tried.
  QVector<QString> values_;
  QVector<SyntaxPart> parts_;
  QVector<qsizetype> start_;
  QVector<qsizetype> end_;
  qsizetype e_ = 0;
  // Whether the input holds one of a list of needed words, once per list (commands with the
  // same words share their list; the shared copy kept here keeps it what it was).
  QVarLengthArray<std::pair<QStringList, bool>, 16> needed_;
};

bool Interpretation::hasNeededWord(const CommandDef& def) {
  for (const auto& [known, found] : needed_)
    if (known.constData() == def.NeededWords.constData()) return found;
  bool found = false;
  for (const QString& word : def.NeededWords)
    if (match_.contains(word)) {
      found = true;
      break;
    }
  needed_.append({def.NeededWords, found});
  return found;
}

qsizetype Interpretation::placeholderEnd(const CommandDef& def, int part) const {
  // part is 1-based; the literal that follows it is that of the next part.
  const QString& next = parts_[part].Literal;
  if (next.isEmpty()) return e_;
  int n;
  if (def.NoRepeat)
    n = 1;
  else if (listMode_ && def.NoRepeatInList)
    n = 1;
  else
    n = def.MaxRepeat[size_t(parts_[part - 1].Placeholder)];
  if (n == 0) return e_;
  qsizetype p = FindNthOccurrence(current_->match(), next, n, start_[part]);
  if (p == 0) return e_;
  p = p + next.size() - 1;
  return p > e_ ? e_ : p;
}

Outcome Interpretation::collect(int position, const CommandDef& def) {
  if (!listMode_ && chosenIndex_ <= 0) return Outcome::Continue;
  QString scratch;
  if (!ExpandCommandText(def.Command, values_, scratch, true, true, depth_, failedPlaceholder_))
    return Outcome::Continue;
  if (!def.CheckCommand.isEmpty()) {
    int depth = depth_ + 1;
    QString out;
    if (!ExecuteCommandList(def.CheckCommand, values_, depth, out, failedPlaceholder_)) return Outcome::Continue;
  }
  QString listText;
  if (!def.ListCommand.isEmpty()) {
    int depth = depth_ + 1;
    if (!ExecuteCommandList(def.ListCommand, values_, depth, listText, failedPlaceholder_)) return Outcome::Continue;
  }
  const QString source = def.Alternative.isEmpty() ? listText : def.Alternative;
  QString shown;
  if (ExpandCommandText(source, values_, shown, false, false, depth_, failedPlaceholder_) && !source.isEmpty()) {
    if (!shown.endsWith(u'?') && !shown.endsWith(QStringLiteral("?\""))) {
      while (shown.endsWith(u' ')) shown.chop(1);
      shown += u'?';
    }
    const QString data = def.NoRepeatInList ? QString() : QStringList(values_.begin(), values_.end()).join(LineSep);
    if (position == chosenIndex_) {
      list()->setItemData(1, data);
      list()->setItemIndex(1, position);
      list()->setItemText(1, shown);
    } else {
      list()->AddItem(data, position, shown, true);
    }
  }
  if (stopAtFirst_) return Outcome::EndTrue;
  if (def.NoRepeatInList) return Outcome::SyntaxDone;
  return Outcome::Continue;
}

Outcome Interpretation::handleMatch(int position, const CommandDef& def, bool syntaxIsC) {
  matched_ = true;
  failedPlaceholder_ = 0;
  if ((listMode_ || chosenIndex_ != 0) && position != chosenIndex_) return collect(position, def);
  if (!def.CheckCommand.isEmpty()) {
    int depth = depth_ + 1;
    QString out;
    if (!ExecuteCommandList(def.CheckCommand, values_, depth, out, failedPlaceholder_)) return collect(position, def);
  }
  if (def.Command.isEmpty()) {
    taken_ = true;
    return Outcome::EndTrue;
  }
  {
    int depth = depth_;
    if (ExecuteCommandList(def.Command, values_, depth, returnText_, failedPlaceholder_)) {
      taken_ = true;
      return Outcome::EndTrue;
    }
  }
  if (syntaxIsC && chosenIndex_ <= 0) {
    if (!quiet_) SetAnswer(QString(), IconWarning);
    return collect(position, def);
  }
  taken_ = true;
  if (!interactive_) return Outcome::EndFalse;
  listMode_ = true;
  savedAnswerText_ = AnswerText;
  savedAnswerIcon_ = AnswerIcon;
  skipFirst_ = !def.Alternative.isEmpty();
  return collect(position, def);
}

// Tries one syntax; ended is set when the interpretation is over (result returned).
bool Interpretation::trySyntax(int position, const CommandDef& def, const PreparedSyntax& syntax, bool syntaxIsC,
                               bool& ended) {
  ended = false;
  const PlainLine& line = lineFor(syntax.Quick);
  current_ = &line;
  const QString& match = line.match();
  const int prepared = MatchPreparedSyntax(syntax, match, &line == &line_ ? whole_ : keptWhole_, values_, e_);
  if (prepared == 0) return false;
  parts_ = syntax.Parts;

  const auto finish = [&ended](Outcome o) -> std::optional<bool> {
    if (o == Outcome::EndTrue) {
      ended = true;
      return true;
    }
    if (o == Outcome::EndFalse) {
      ended = true;
      return false;
    }
    return std::nullopt;
  };

  if (useChosen_ && position == chosenIndex_) {
    values_ = QVector<QString>::fromList(chosenValues_.split(LineSep));
    if (auto r = finish(handleMatch(position, def, syntaxIsC))) return *r;
    return false;
  }
  if (prepared == -1) {
    if (auto r = finish(handleMatch(position, def, syntaxIsC))) return *r;
    return false;
  }
  if (def.NeededWordCount > 0 && !hasNeededWord(def)) return false;

  // Placeholder assignment with backtracking; levels are 1-based.
  const int P = int(parts_.size());
  start_.fill(0, P + 2);
  end_.fill(0, P + 2);
  int k = 1;
  start_[1] = parts_[0].Literal.size() + 1;
  end_[1] = (P == 1) ? e_ : placeholderEnd(def, 1);
  while (k >= 1) {
    if (k == P) {
      const bool complete = start_[P] <= e_;
      if (complete)
        values_[parts_[P - 1].Placeholder] = line.cut(start_[P] - 1, e_ - start_[P] + 1);
      k = P - 1;
      if (!complete) continue;
    } else {
      const QString& next = parts_[k].Literal;  // literal before placeholder k + 1
      qsizetype pos = 0;
      if (next.isEmpty()) {
        pos = end_[k];  // two placeholders side by side: the next one starts here
      } else {
        const qsizetype from = end_[k] - next.size();  // 0-based start of the last fitting place
        if (from >= 0) pos = match.lastIndexOf(next, from) + 1;
      }
      if (pos > 0 && pos > start_[k]) {
        values_[parts_[k - 1].Placeholder] = line.cut(start_[k] - 1, pos - start_[k]);
        end_[k] = pos - 1;
        start_[k + 1] = pos + next.size();
        end_[k + 1] = (k + 1 == P) ? e_ : placeholderEnd(def, k + 1);
        ++k;
      } else {
        --k;
      }
      continue;
    }
    // A complete assignment.
    const Outcome o = handleMatch(position, def, syntaxIsC);
    if (auto r = finish(o)) return *r;
    if (o == Outcome::SyntaxDone) break;
    if (failedPlaceholder_ > 0) {
      const int j = FindPlaceholderPart(failedPlaceholder_, parts_);
      if (j >= 1 && j < k) k = j;
    }
  }
  return false;
}

// The answer for an input that no command takes, built in one piece: nested
// interpretations give it for every way of splitting a sentence that does not fit.
QString cannotUse(const QString& input) {
  return QStringLiteral("ich kann mit \"") % input % QStringLiteral("\" leider nichts anfangen.");
}

void Interpretation::finishWithoutCommand() {
  SetAnswer(savedAnswerText_, savedAnswerIcon_);
  EngineHost& host = engineHost();
  if (!matched_) {
    if (interactive_) {
      host.ShowMessage({.Text = GetApology() + QStringLiteral("ich kann mit Ihrer Eingabe leider nichts anfangen."),
                        .Title = input_,
                        .Icon = IconWarning,
                        .Buttons = platform::MbOk,
                        .Critical = true,
                        .DontClosePreviousBubble = true});
    } else if (!quiet_) {
      SetAnswer(cannotUse(input_), IconWarning);
    }
    return;
  }
  if (AnswerText.isEmpty() && !quiet_) {
    if (chosenIndex_ != 0)
      SetAnswer(QStringLiteral("der gewählte Befehl konnte nicht bearbeitet werden."), IconWarning);
    else
      SetAnswer(cannotUse(input_), IconWarning);
  }
  if (interactive_) {
    // Only the readings other than the one the line runs were asked for, and there are none.
    if (forceChoice_ && skipFirst_ && list()->Count() <= 1) {
      alternatives_ = list();
      return;
    }
    if (list()->Count() > (skipFirst_ ? 1 : 0)) {
      QString text;
      platform::AnswerIcon icon = IconNone;
      if (AnswerText == u"|" || forceChoice_) {
        if (listTitle_ == u"|") listTitle_ = QStringLiteral("Wollen Sie...");
      } else {
        if (listTitle_ == u"|") listTitle_ = QStringLiteral("Oder wollen Sie...");
        text = GetApology() + AnswerText;
        icon = AnswerIcon;
      }
      host.ShowAlternatives(text, icon, list_, listTitle_, skipFirst_, block_, input_, altBubbleHigh_);
    } else {
      // "|" asks for a choice; with nothing left to choose it is no answer to show.
      const QString answer = AnswerText == u"|" ? QStringLiteral("ich kann mit Ihrer Eingabe leider nichts anfangen.")
                                               : AnswerText;
      host.ShowMessage({.Text = GetApology() + answer,
                        .Title = QString::fromUtf8(ProductName),
                        .Icon = AnswerIcon,
                        .Buttons = platform::MbOk,
                        .Critical = true,
                        .DontClosePreviousBubble = true});
    }
  }
  alternatives_ = list();
}

bool Interpretation::run() {
  list_ = alternatives_;
  useChosen_ = !chosenValues_.isEmpty();
  if (interactive_) ClearAnswer();
  listMode_ = forceChoice_;

  if (depth_ > kMaxDepth) {
    const QString text = QStringLiteral("der verfügbare Stapelspeicher ist überschritten.");
    if (interactive_)
      engineHost().ShowMessage({.Text = GetApology() + text,
                                .Title = QString::fromUtf8(ProductName),
                                .Icon = IconError,
                                .Buttons = platform::MbOk,
                                .Critical = true,
                                .DontClosePreviousBubble = true});
    else if (!quiet_)
      SetAnswer(text, IconError);
    return false;
  }
  if (IsValidBlock(block_) && CommandBlocks[size_t(block_)].CommandCount == 0) LoadCommandFile(block_, true);
  if (chosenIndex_ > 0) list()->AddItem(QString(), 0, QString(), false);

  if (!match_.isEmpty() && IsValidBlock(block_)) {
    // The block stays where it is in the table; its contents are not changed while it runs.
    const CommandBlock& block = CommandBlocks[size_t(block_)];
    const int total = qMin(block.SyntaxTotal, int(block.SyntaxIndex.size()) - 1);
    // The syntaxes as prepared when the index was built; without them (the commands were
    // counted anew since) or for a syntax changed since, each is prepared when tried.
    const bool built = block.Prepared.size() == block.SyntaxIndex.size() &&
                       block.QuickChecks.size() == block.SyntaxIndex.size();
    const InputSignature signature = built ? SignatureOf(match_) : InputSignature();
    // Only the positions the input may match, in index order; every one without the filter.
    PreparedSyntax fresh;
    bool ended = false, result = false;
    const auto tryPosition = [&](int position) {
      if (position > total) return false;
      if (built && !MayMatch(block.QuickChecks[position], match_, signature)) return true;
      const SyntaxIndexEntry entry = block.SyntaxIndex[position];
      if (entry.CommandIndex < 1 || entry.CommandIndex > block.CommandCount) return true;
      const CommandDef& def = block.Commands[entry.CommandIndex];
      if (entry.SyntaxIndex < 1 || entry.SyntaxIndex > def.SyntaxCount) return true;
      const QString& syntax = def.Syntaxes[entry.SyntaxIndex];
      const PreparedSyntax* prepared = nullptr;
      if (built && IsPreparedFrom(block.Prepared[position], syntax)) {
        prepared = &block.Prepared[position];
      } else {
        fresh = PrepareSyntax(syntax);
        prepared = &fresh;
      }
      result = trySyntax(position, def, *prepared, def.SyntaxIsC[entry.SyntaxIndex], ended);
      return !ended;
    };
    if (built && block.Prefilter.isBuilt()) {
      block.Prefilter.forEachCandidate(match_, signature, tryPosition);
    } else {
      for (int position = 1; position <= total; ++position)
        if (!tryPosition(position)) break;
    }
    if (ended) {
      if (matched_) alternatives_ = list();
      return result;
    }
  }
  if (tentative_ && !taken_) return false;
  finishWithoutCommand();
  if (!matched_) return false;
  return forceChoice_ && list_ && list_->Count() > 0;
}

}  // namespace

bool InterpretInput(const QString& Input, int Block, int Depth, bool Interactive, AlternativesList& Alternatives,
                    QString& ReturnText, bool ForceChoice, bool StopAtFirst, bool Quiet, QString& ListTitle,
                    int ChosenIndex, const QString& ChosenValues, bool SkipFirst, bool AltBubbleHigh) {
  // Copies: the caller's variables may change while commands run (nested interpretations).
  const QString input = Input;
  const QString chosenValues = ChosenValues;
  std::optional<TopLevelScope> scope;
  if (Depth == 1) scope.emplace();
  // A typed line that ends with a full stop that may be its last word's own ("Elternabend
  // 17.12.", "bis 15.", "Mo.") is read with it first, as the user wrote it; only when no
  // command runs that way is the full stop the line's end mark.
  if (Depth == 1 && ChosenIndex == 0 && !ForceChoice && input.contains(u'.')) {
    const QString answer = AnswerText;
    const platform::AnswerIcon icon = AnswerIcon;
    Interpretation own(input, Block, Depth, Interactive, Alternatives, ReturnText, ForceChoice, StopAtFirst, Quiet,
                       ListTitle, ChosenIndex, chosenValues, SkipFirst, AltBubbleHigh,
                       PlainLine::Marks::AllButOwnDot, true);
    if (own.keepsOwnDot()) {
      const bool result = own.run();
      if (own.taken()) return result;
      SetAnswer(answer, icon);
    }
  }
  // A forced choice offers the readings in the order the line is read in: those with the full
  // stop as its last word's own first, so the first offered is the one the line runs.
  if (Depth == 1 && ChosenIndex == 0 && ForceChoice && input.contains(u'.')) {
    if (!Alternatives) Alternatives = std::make_shared<CStringLongStringStack>();
    Interpretation own(input, Block, Depth, Interactive, Alternatives, ReturnText, ForceChoice, StopAtFirst, Quiet,
                       ListTitle, ChosenIndex, chosenValues, SkipFirst, AltBubbleHigh,
                       PlainLine::Marks::AllButOwnDot, true);
    if (own.keepsOwnDot()) own.run();
  }
  Interpretation interpretation(input, Block, Depth, Interactive, Alternatives, ReturnText, ForceChoice, StopAtFirst,
                                Quiet, ListTitle, ChosenIndex, chosenValues, SkipFirst, AltBubbleHigh,
                                Depth == 1 ? PlainLine::Marks::All : PlainLine::Marks::Exclamation, false);
  return interpretation.run();
}

bool InterpretTyped(const QString& Input, bool ForceChoice, const QString& ListTitle, bool OtherReadings) {
  AlternativesList none;
  QString returnText;
  QString title = ListTitle;
  return InterpretInput(Input, 0, 1, true, none, returnText, ForceChoice, false, false, title, 0, QString(),
                        ForceChoice && OtherReadings, false);
}

}  // namespace engine
