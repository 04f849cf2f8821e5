#pragma once
// Reading stored JSON text leniently: a number beyond the range of doubles reads as ±infinity,
// so that it spoils only its own field or entry instead of the whole text.

#include <QString>
#include <string_view>

#include "core/Json.h"

namespace nolvex {

// Parses the text; a number too large for a double becomes an infinite number of its sign.
// Text that is not JSON, or nests deeper than kMaxJsonDepth, gives a discarded value and sets
// *error when given, as parseJson does.
Json parseLenientJson(std::string_view text, QString* error = nullptr);
inline Json parseLenientJson(const QString& text, QString* error = nullptr) {
  return parseLenientJson(toUtf8(text), error);
}

}  // namespace nolvex
