#include "models/board/BoardConnectionStyle.h"

#include <array>

namespace nolvex {

namespace {

constexpr std::array<const char*, 3> kNames = {"bezier", "straight", "elbow"};

}  // namespace

QString BoardConnectionStyleX::name(BoardConnectionStyle style) {
  return QString::fromLatin1(kNames[static_cast<size_t>(style)]);
}

BoardConnectionStyle BoardConnectionStyleX::parse(const QString& text) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (text == QLatin1String(kNames[i])) return static_cast<BoardConnectionStyle>(i);
  }
  return BoardConnectionStyle::bezier;
}

}  // namespace nolvex
