#include "engine/SyntaxPrefilter.h"

#include <algorithm>
#include <iterator>

namespace engine {

void SyntaxPrefilter::build(const QVector<PreparedSyntax>& Prepared) {
  clear();
  QHash<char16_t, QVector<Candidate>> leading;
  for (int position = 1; position < Prepared.size(); ++position) {
    const PreparedSyntax& p = Prepared[position];
    switch (p.Kind) {
      case PreparedSyntax::Form::Never:
        break;
      case PreparedSyntax::Form::Exact:
        // One that writes a comma or colon is not found under the input's usual match form,
        // which leaves them out: it is a candidate under its first character.
        if (!p.Quick.KeepsSeparators) {
          exact_[p.Text].append(position);
          break;
        }
        [[fallthrough]];
      case PreparedSyntax::Form::Placeholders:
        if (p.Quick.First != 0)
          leading[p.Quick.First].append(Candidate{p.Quick.Characters, p.Quick.Words, position});
        else
          open_.append(Candidate{p.Quick.Characters, p.Quick.Words, position});
        break;
    }
  }
  for (auto it = leading.cbegin(); it != leading.cend(); ++it) {
    QVector<Candidate> merged;
    merged.reserve(it->size() + open_.size());
    std::merge(it->cbegin(), it->cend(), open_.cbegin(), open_.cend(), std::back_inserter(merged),
               [](const Candidate& a, const Candidate& b) { return a.Position < b.Position; });
    byFirst_.insert(it.key(), merged);
  }
  built_ = true;
}

void SyntaxPrefilter::clear() {
  exact_.clear();
  byFirst_.clear();
  open_.clear();
  built_ = false;
}

}  // namespace engine
