#pragma once
// Which syntaxes of a block an input can match at all, found without looking at each one.
// Built once with the block's index: a syntax without placeholders is filed under its text,
// one that begins with fixed text under that text's first character; the others (those
// that begin with a placeholder) stay candidates for every input. A syntax left out for an
// input is one whose quick check or exact text turns it down anyway, and the candidates
// come in index order, so the same syntax wins as when every one is tried.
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
  // in lower case, not empty) may match, until Visit returns false.
  template <typename F>
  void forEachCandidate(const QString& MatchInput, F&& Visit) const {
    const auto e = exact_.constFind(MatchInput);
    const auto f = byFirst_.constFind(MatchInput.front().unicode());
    // Shared copies: a command run meanwhile may build this block's index anew.
    const QVector<int> open = f == byFirst_.constEnd() ? open_ : *f;
    if (e == exact_.constEnd()) {
      for (int p : open)
        if (!Visit(p)) return;
      return;
    }
    // Two ascending lists, merged on the way.
    const QVector<int> exact = *e;
    qsizetype i = 0, j = 0;
    while (i < exact.size() || j < open.size()) {
      const bool takeExact = j == open.size() || (i < exact.size() && exact[i] < open[j]);
      if (!Visit(takeExact ? exact[i++] : open[j++])) return;
    }
  }

 private:
  QHash<QString, QVector<int>> exact_;
  // For each first character: the syntaxes that begin with it, merged in order with those
  // that begin with a placeholder (open_).
  QHash<char16_t, QVector<int>> byFirst_;
  QVector<int> open_;
  bool built_ = false;
};

}  // namespace engine
