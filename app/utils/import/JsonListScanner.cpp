/*
 * Finds where each element of a JSON list starts and stops by following only quotes and bracket
 * depth. The first call to next also passes the opening bracket, and later calls resume where the
 * last one stopped. Elements are views into the scanned text, which must outlive them. The end is
 * reported by a call of its own, after the last element.
 */
#include "utils/import/JsonListScanner.h"

namespace nolvex {

namespace {
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
}  // namespace

void JsonListScanner::skipSpace() {
  while (at_ < text_.size() && isSpace(text_[at_])) ++at_;
}

JsonListScanner::Step JsonListScanner::skipElement(int mostDepth) {
  int depth = 0;
  bool quoted = false;
  for (; at_ < text_.size(); ++at_) {
    const char c = text_[at_];
    if (quoted) {
      // Steps over the escaped character, so \" does not end the string.
      if (c == '\\') {
        ++at_;
      } else if (c == '"') {
        quoted = false;
      }
      continue;
    }
    if (c == '"') {
      quoted = true;
    } else if (c == '[' || c == '{') {
      if (++depth > mostDepth) return Step::tooDeep;
    } else if (c == ']' || c == '}') {
      // This bracket was not opened inside the element; at_ stays on it for next to judge.
      if (depth == 0) return Step::element;
      --depth;
    } else if (c == ',' && depth == 0) {
      return Step::element;
    }
  }
  return Step::broken;
}

JsonListScanner::Step JsonListScanner::next(std::string_view* element, int mostDepth) {
  if (!opened_) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
    skipSpace();
    if (at_ >= text_.size() || text_[at_] != '[') return Step::broken;
    ++at_;
    opened_ = true;
    skipSpace();
    // Without this, [] would look like a missing element and be broken.
    closing_ = at_ < text_.size() && text_[at_] == ']';
  }
  if (closing_) {
    ++at_;
    skipSpace();
    return at_ == text_.size() ? Step::end : Step::broken;
  }
  skipSpace();
  const std::size_t start = at_;
  if (const Step skipped = skipElement(mostDepth); skipped != Step::element) return skipped;
  std::size_t stop = at_;
  while (stop > start && isSpace(text_[stop - 1])) --stop;
  // Nothing stands before the separator, as in [1,,2] or [1,].
  if (stop == start) return Step::broken;
  *element = text_.substr(start, stop - start);
  if (text_[at_] == ']') {
    closing_ = true;
    return Step::element;
  }
  if (text_[at_] != ',') return Step::broken;
  ++at_;
  return Step::element;
}

}  // namespace nolvex
