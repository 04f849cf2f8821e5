#pragma once
// One thing for the companion to say: its text and, optionally, the animation and the feeling
// that suit it.

#include <QString>
#include <optional>

namespace nolvex {

struct CompanionReply {
  QString text;
  std::optional<QString> animation;  // a sprite animation name such as "happy"
  std::optional<QString> feeling;    // a feeling name of the face table such as "sad"

  CompanionReply withText(const QString& other) const { return {other, animation, feeling}; }

  bool operator==(const CompanionReply&) const = default;
};

}  // namespace nolvex
