/*
 * Keeps a running total of words written, using the highest word count reached so far in each
 * field.
 */
#include "models/companion/CompanionLearning.h"

namespace nolvex {

namespace {

bool isWordCharacter(QChar c) {
  const char16_t u = c.unicode();
  // Other letters end a word, so "naïve" counts as two, "na" and "ve".
  return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') ||
         u == u'\'';
}

}  // namespace

int CompanionLearning::wordCount(const QString& text) {
  int count = 0;
  bool inWord = false;
  for (const QChar c : text) {
    const bool word = isWordCharacter(c);
    if (word && !inWord) ++count;
    inWord = word;
  }
  return count;
}

void CompanionLearning::sawText(const QString& text, const QString& fieldKey) {
  const int count = wordCount(text.trimmed());
  if (count == 0) return;
  const int before = fieldWords_.value(fieldKey, 0);
  // The stored count never goes down, so deleting and retyping adds nothing: counts of 5, 3 and 7
  // add 5, 0 and 2.
  if (count <= before) return;
  fieldWords_.insert(fieldKey, count);
  words_ += count - before;
}

}  // namespace nolvex
