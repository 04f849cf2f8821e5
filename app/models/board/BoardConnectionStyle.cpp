/*
 * Converts connection styles to and from their stored names through one table, whose names must
 * stand in the order of the enum's values.
 */
#include "models/board/BoardConnectionStyle.h"

#include "core/EnumNames.h"

namespace nolvex {

namespace {

const EnumNames<BoardConnectionStyle, 3> kStyleNames{{"bezier", "straight", "elbow"},
                                                     BoardConnectionStyle::bezier};

}  // namespace

QString BoardConnectionStyleX::name(BoardConnectionStyle style) {
  return kStyleNames.nameOf(style);
}

BoardConnectionStyle BoardConnectionStyleX::parse(const QString& text) {
  return kStyleNames.fromName(text);
}

}  // namespace nolvex
