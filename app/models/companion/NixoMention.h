#pragma once
// A task link being typed before the caret ("[[query" or "@query"), found by nixoMentionAt.

#include <QString>
#include <optional>

namespace nolvex {

struct NixoMention {
  // Where the link begins: the first "[" of "[[" or the "@".
  int start = 0;
  // What was typed after the "[[" or the "@" up to the caret.
  QString query;
  // Just after the mention: the caret, or two beyond it when "]]" follows the caret directly.
  int end = 0;

  // True when the query's first word, in lower case, names the companion ("nixo" or "nolvex").
  bool isAsking() const;

  bool operator==(const NixoMention&) const = default;
};

// The open link mention before the caret on the caret's line, or none. Positions count UTF-16
// code units, as the text field does.
std::optional<NixoMention> nixoMentionAt(const QString& text, int caret);

}  // namespace nolvex
