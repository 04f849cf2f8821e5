#pragma once
// The shape of a focus session: the length of a work round, of the breaks between rounds, and
// the number of rounds; the seven built-in shapes and the user's own.

#include <QList>
#include <QString>
#include <chrono>

namespace nolvex {

struct FocusTemplate {
  using Minutes = std::chrono::minutes;

  QString id;  // "custom" for the user's own rhythm
  QString name;
  QString blurb;
  Minutes work{0};
  Minutes breakLength{0};  // zero means no breaks
  int rounds = 1;

  // At least two rounds with breaks longer than zero.
  bool hasBreaks() const;
  // work × rounds + break × (rounds − 1).
  Minutes total() const;
  // "50m work · 15m break · 3 rounds", or "45m straight through".
  QString rhythm() const;

  bool operator==(const FocusTemplate&) const = default;
};

// The user's own rhythm: id "custom", name "Custom", blurb "Your own rhythm".
FocusTemplate customFocusTemplate(FocusTemplate::Minutes work, FocusTemplate::Minutes breakLength,
                                  int rounds);

// The built-in templates in their fixed order.
const QList<FocusTemplate>& builtInFocusTemplates();

}  // namespace nolvex
