#pragma once
// Six numbers that describe the companion's voice; carried as stored.

#include <QString>

#include "core/Json.h"

namespace nolvex {

struct VoiceTraits {
  double grandeur = 0.72;
  double slang = 0.68;
  double crude = 0.3;
  double warmth = 0.45;
  double energy = 0.7;
  double chaos = 0.55;

  // Each key takes a number clamped to 0..1; anything else keeps that trait's default.
  static VoiceTraits fromJson(const Json& object);
  Json toJson() const;
  // For diagnostics: "VoiceTraits(grandeur 0.72, slang 0.68, …)".
  QString description() const;

  bool operator==(const VoiceTraits&) const = default;
};

}  // namespace nolvex
