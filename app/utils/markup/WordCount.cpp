/*
 * Counts words in one pass by noting each step from a non-word character to a word character, then
 * derives the reading time.
 */
#include "utils/markup/WordCount.h"

#include <QList>

namespace nolvex {
namespace {

constexpr qint64 kWordsPerMinute = 220;

bool isWordCharacter(char32_t c) {
  return QChar::isLetter(c) || QChar::isNumber(c) || c == U'\'' || c == U'\u2019';
}

}  // namespace

QString wordCountLabel(const QString& text) {
  qint64 words = 0;
  bool inWord = false;
  // Goes by code points, so a letter stored as a surrogate pair is tested whole.
  for (const char32_t c : text.toUcs4()) {
    const bool wordCharacter = isWordCharacter(c);
    if (wordCharacter && !inWord) ++words;
    inWord = wordCharacter;
  }
  if (words == 0) return {};
  // Rounds up: 220 words give 439 / 220 = 1, and 221 give 440 / 220 = 2.
  const qint64 minutes = (words + kWordsPerMinute - 1) / kWordsPerMinute;
  return QStringLiteral("%1 word%2 · %3 min read")
      .arg(words)
      .arg(words == 1 ? QString() : QStringLiteral("s"))
      .arg(minutes);
}

}  // namespace nolvex
