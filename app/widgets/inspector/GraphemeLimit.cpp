/*
 * Judges the whole proposed text by its grapheme count: exactly the limit passes, one more is
 * Invalid, never Intermediate.
 */
#include "widgets/inspector/GraphemeLimit.h"

#include "models/inspector/IconText.h"

namespace nolvex {

GraphemeLimit::GraphemeLimit(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}

QValidator::State GraphemeLimit::validate(QString& input, int&) const {
  return iconGraphemeCount(input) > limit_ ? Invalid : Acceptable;
}

}  // namespace nolvex
