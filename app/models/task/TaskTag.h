#pragma once
// The rules that keep a task's tags clean: lower case a-z, 0-9 and single inner hyphens, at most
// 32 characters, no duplicates, sorted.

#include <QString>
#include <QStringList>

namespace nolvex {

struct TaskTag {
  static constexpr int kMaxLength = 32;

  // One tag in normal form; possibly empty.
  static QString normalize(const QString& text);
  // Normalised, empty ones and repeats dropped, sorted.
  static QStringList clean(const QStringList& texts);
  // The text typed into a tag field, split at commas and line breaks.
  static QStringList parseInput(const QString& text);
  // The text elements of a JSON list, cleaned; anything else gives no tags.
  static QStringList decode(const QString& text);
  static QString encode(const QStringList& texts);
};

}  // namespace nolvex
