/*
 * Walks back from the caret to the nearest slash on its line and checks what stands on either side
 * of it.
 */
#include "utils/slash/SlashRun.h"

#include <algorithm>

namespace nolvex {
namespace {

constexpr qsizetype kMaxQueryLength = 24;

bool opensWord(QChar c) {
  static const QString openers = QStringLiteral("([{\"'\u2018\u201C");
  return c.isSpace() || openers.contains(c);
}

}  // namespace

std::optional<SlashRun> slashRunAt(const QString& text, qsizetype caret) {
  if (caret < 0 || caret > text.size()) return std::nullopt;
  qsizetype slash = caret - 1;
  while (slash >= 0 && text[slash] != u'/') {
    if (text[slash] == u'\n') return std::nullopt;
    --slash;
  }
  if (slash < 0) return std::nullopt;
  if (slash > 0 && !opensWord(text[slash - 1])) return std::nullopt;
  // In "say /he" with the caret at 7 the slash is at 4 and the query is the two characters from 5,
  // "he". A caret right after the slash gives an empty query, which still counts as a run.
  const QString query = text.mid(slash + 1, caret - slash - 1);
  if (query.size() > kMaxQueryLength ||
      std::any_of(query.begin(), query.end(), [](QChar c) { return c.isSpace(); })) {
    return std::nullopt;
  }
  return SlashRun{slash, query};
}

}  // namespace nolvex
