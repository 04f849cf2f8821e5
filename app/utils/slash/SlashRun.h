#pragma once
// The "/" command being typed before the caret: where its "/" stands and the query after it.

#include <QString>
#include <optional>

namespace nolvex {

struct SlashRun {
  qsizetype start = 0;  // position of the "/"
  QString query;        // the text between the "/" and the caret

  bool operator==(const SlashRun&) const = default;
};

// The run ending at the caret: a "/" on the caret's line that opens a word, followed by fewer
// than 25 characters without white space. Nothing otherwise.
std::optional<SlashRun> slashRunAt(const QString& text, qsizetype caret);

}  // namespace nolvex
