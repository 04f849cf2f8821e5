/*
 * Finds the mention being typed by scanning back from the caret, trying a "[[" link first and then
 * an "@" word. Neither scan leaves the caret's line. A result holds the start, the text after the
 * opener and the end.
 */
#include "models/companion/NixoMention.h"

#include <algorithm>

namespace nolvex {
namespace {

// Characters after which an "@" begins a word: opening brackets and opening quotes.
bool opensMentionWord(QChar c) {
  static const QString kMentionOpeners = QStringLiteral("([{\"'\u2018\u201C");
  return c.isSpace() || kMentionOpeners.contains(c);
}

std::optional<NixoMention> bracketMentionAt(const QString& text, int caret) {
  for (int i = caret - 1; i >= 0; --i) {
    const QChar c = text.at(i);
    // A "]" before the caret means the link is already closed, so "[[a]] b" gives none.
    if (c == QLatin1Char('\n') || c == QLatin1Char(']')) return std::nullopt;
    if (c == QLatin1Char('[') && i > 0 && text.at(i - 1) == QLatin1Char('[')) {
      // In "[[ab]]" with the caret at 4 the mention runs from 0 to 6, taking in the closing
      // brackets; without them it ends at 4.
      const bool closed = QStringView(text).mid(caret).startsWith(QLatin1String("]]"));
      return NixoMention{i - 1, text.mid(i + 1, caret - i - 1), closed ? caret + 2 : caret};
    }
  }
  return std::nullopt;
}

std::optional<NixoMention> atMentionAt(const QString& text, int caret) {
  for (int i = caret - 1; i >= 0; --i) {
    const QChar c = text.at(i);
    if (c == QLatin1Char('\n')) return std::nullopt;
    if (c != QLatin1Char('@')) continue;
    // The nearest "@" decides, so "me@x" gives none.
    if (i > 0 && !opensMentionWord(text.at(i - 1))) return std::nullopt;
    NixoMention mention{i, text.mid(i + 1, caret - i - 1), caret};
    const bool hasSpace =
        std::any_of(mention.query.cbegin(), mention.query.cend(), [](QChar q) { return q.isSpace(); });
    // "@nixo what now" may contain spaces; "@ann lee" may not.
    if (hasSpace && !mention.isAsking()) return std::nullopt;
    return mention;
  }
  return std::nullopt;
}

}  // namespace

bool NixoMention::isAsking() const {
  qsizetype wordEnd = 0;
  while (wordEnd < query.size() && !query.at(wordEnd).isSpace()) ++wordEnd;
  const QString firstWord = query.left(wordEnd).toLower();
  return firstWord == QLatin1String("nixo") || firstWord == QLatin1String("nolvex");
}

std::optional<NixoMention> nixoMentionAt(const QString& text, int caret) {
  if (caret < 0 || caret > text.size()) return std::nullopt;
  if (auto link = bracketMentionAt(text, caret)) return link;
  return atMentionAt(text, caret);
}

}  // namespace nolvex
