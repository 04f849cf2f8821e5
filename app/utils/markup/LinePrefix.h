#pragma once
// What a line of live markup starts with: a list or quote prefix, or a heading's "#" marks.

#include <QString>
#include <QStringView>

namespace nolvex {

struct LinePrefix {
  QString kind;          // "todo", "bullet", "quote", "number", or empty for none
  qsizetype length = 0;  // characters of the prefix
  bool checked = false;  // a checked to-do

  bool operator==(const LinePrefix&) const = default;
};

LinePrefix linePrefixOf(QStringView line);

// 3, 2 or 1 for a line starting with that many "#" and a space; 0 otherwise. The prefix is the
// level plus one characters long.
int headingLevelOf(QStringView line);

}  // namespace nolvex
