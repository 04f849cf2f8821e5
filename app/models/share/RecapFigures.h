#pragma once
// What a recap card states: its layouts, and the figures (an upper-case label over a value)
// made from a recap, either its general figures or one per highlighted task.

#include <QString>
#include <vector>

namespace nolvex {

struct Recap;

enum class RecapTemplate { poster, stack };

struct RecapTemplateX {
  // "Poster" or "Stacked".
  static QString label(RecapTemplate layout);
  // The following layout, the last wrapping to the first; and the one before.
  static RecapTemplate next(RecapTemplate layout);
  static RecapTemplate previous(RecapTemplate layout);
};

struct RecapFigure {
  QString label;
  QString value;
  bool operator==(const RecapFigure&) const = default;
};

// Completion share, lifetime totals, hours, the top repeat or else the streak; each only when it
// has something to say.
std::vector<RecapFigure> recapFigures(const Recap& recap);
// One figure per highlighted task: its upper-cased title over its whole logged time.
std::vector<RecapFigure> recapHighlightFigures(const Recap& recap);
// The highlights' figures when there are highlights, else the general ones.
std::vector<RecapFigure> recapCardFigures(const Recap& recap);

}  // namespace nolvex
