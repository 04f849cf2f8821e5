/*
 * Classifies the start of a line by comparing it with fixed prefixes, first match first, and
 * reports how many characters to cut.
 */
#include "utils/markup/LinePrefix.h"

namespace nolvex {
namespace {

// One to three ASCII digits, "." and a space: the length of that prefix, or 0.
qsizetype numberPrefixLength(QStringView line) {
  qsizetype digits = 0;
  // Reading stops after a fourth digit, which is enough to reject "1234. ", while "12. x" gives 2
  // + 2 = 4.
  while (digits < line.size() && digits < 4 && line[digits] >= u'0' && line[digits] <= u'9') {
    ++digits;
  }
  if (digits == 0 || digits > 3 || !line.mid(digits).startsWith(u". ")) return 0;
  return digits + 2;
}

}  // namespace

LinePrefix linePrefixOf(QStringView line) {
  // The to-do forms must be tested before the bullet, since "- [ ] " also starts with "- ".
  if (line.startsWith(u"- [ ] ")) return {QStringLiteral("todo"), 6, false};
  if (line.startsWith(u"- [x] ") || line.startsWith(u"- [X] ")) {
    return {QStringLiteral("todo"), 6, true};
  }
  if (line.startsWith(u"- ")) return {QStringLiteral("bullet"), 2, false};
  if (line.startsWith(u"> ")) return {QStringLiteral("quote"), 2, false};
  if (const qsizetype length = numberPrefixLength(line)) {
    return {QStringLiteral("number"), length, false};
  }
  return {};
}

int headingLevelOf(QStringView line) {
  if (line.startsWith(u"### ")) return 3;
  if (line.startsWith(u"## ")) return 2;
  if (line.startsWith(u"# ")) return 1;
  return 0;
}

}  // namespace nolvex
