#pragma once
// Which syntaxes of a block an input can match at all, found without looking at each one.
// Built once with the block's index: a syntax without placeholders is filed under its text
// (unless it writes a comma or colon, see SyntaxQuickCheck::KeepsSeparators),
// one that begins with fixed text under that text's first character; the others (those
// that begin with a placeholder) stay candidates for every input. Each candidate carries the
// characters and whole words of its literals, so that one missing from the input passes it
// over at once. A syntax left out for an input is one whose quick check or exact text turns
// it down anyway, and the candidates come in index order, so the same syntax wins as when
// every one is tried.
#include <QHash>
#include <QString>
#include <QVector>

#include "engine/PreparedSyntax.h"

namespace engine {

class SyntaxPrefilter {
 public:
  // Files positions 1..Prepared.size() - 1 of an index (position 0 is the sentinel).
  void build(const QVector<PreparedSyntax>& Prepared);
  void clear();
  bool isBuilt() const { return built_; }

  // Calls Visit(position) for every position, ascending, that MatchInput (the trimmed input
  // in lower case, not empty; Input = SignatureOf(MatchInput)) may match, until Visit
  // returns false.
  template <typename F>
  void forEachCandidate(const QString& MatchInput, const InputSignature& Input, F&& Visit) const {
    const auto e = exact_.constFind(MatchInput);
    const auto f = byFirst_.constFind(MatchInput.front().unicode());
    // Shared copies: a command run meanwhile may build this block's index anew.
    const QVector<Candidate> open = f == byFirst_.constEnd() ? open_ : *f;
    const auto fits = [&Input](const Candidate& c) {
      return ((c.Characters & ~Input.Characters) | (c.Words & ~Input.Words)) == 0;
    };
    if (e == exact_.constEnd()) {
      for (const Candidate& c : open)
        if (fits(c) && !Visit(c.Position)) return;
      return;
    }
    // Two ascending lists, merged on the way.
    const QVector<int> exact = *e;
    qsizetype i = 0, j = 0;
    while (i < exact.size() || j < open.size()) {
      if (j == open.size() || (i < exact.size() && exact[i] < open[j].Position)) {
        if (!Visit(exact[i++])) return;
      } else {
        const Candidate& c = open[j++];
        if (fits(c) && !Visit(c.Position)) return;
      }
    }
  }

 private:
  struct Candidate {
    quint64 Characters = 0;
    quint64 Words = 0;
    int Position = 0;
  };
  QHash<QString, QVector<int>> exact_;
  // For each first character: the syntaxes that begin with it, merged in order with those
  // that begin with a placeholder (open_).
  QHash<char16_t, QVector<Candidate>> byFirst_;
  QVector<Candidate> open_;
  bool built_ = false;
};

}  // namespace engine
