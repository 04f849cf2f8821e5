#pragma once
// The user's adjustments to the dashboard backdrop, its particles and sound, and the idle clock:
// one immutable record with the JSON text the app-wide row stores it in.

#include <QString>
#include <array>
#include <optional>

#include "core/Json.h"

namespace nolvex {

// Fields a copy replaces; a field left empty keeps the old value. The two clear flags set the
// overrides back to none and win over a value given for them.
struct AmbientTuningChanges {
  std::optional<double> opacity;
  std::optional<double> hue;
  std::optional<double> saturation;
  std::optional<double> waveSpeed;
  std::optional<bool> mono;
  std::optional<bool> useThemeBackground;
  std::optional<bool> staticWallpaper;
  std::optional<bool> useThemeParticles;
  std::optional<QString> particleOverride;
  std::optional<bool> useThemeSound;
  std::optional<QString> soundOverride;
  std::optional<bool> clockWidgetEnabled;
  std::optional<bool> idleClockAutoFullscreen;
  std::optional<int> idleClockTimeoutSeconds;
  std::optional<QString> clockStyle;
  std::optional<bool> clock24h;
  std::optional<bool> clockShowSeconds;
  std::optional<bool> bunny;
  bool clearParticleOverride = false;
  bool clearSoundOverride = false;
};

// Twenty numbers read row by row as four rows of five (output red, green, blue, alpha; inputs
// red, green, blue, alpha and a constant).
using AmbientColorMatrix = std::array<double, 20>;

struct AmbientTuning {
  double opacity = 1.0;
  double hue = 0.0;         // degrees, 0 … 360
  double saturation = 1.0;  // factor, 0 … 2
  double waveSpeed = 1.0;   // 0 … 3
  bool mono = true;
  bool useThemeBackground = true;
  bool staticWallpaper = false;
  bool useThemeParticles = true;
  std::optional<QString> particleOverride;  // a live scene kind's name
  bool useThemeSound = false;
  std::optional<QString> soundOverride;  // an ambient sound's name
  bool clockWidgetEnabled = true;
  bool idleClockAutoFullscreen = true;
  int idleClockTimeoutSeconds = 60;
  QString clockStyle = QStringLiteral("glass");  // "glass", "minimal", "editorial" or "bold"
  bool clock24h = false;
  bool clockShowSeconds = false;
  std::optional<bool> bunny;  // none leaves it to the theme pack

  // Every field at its default.
  static AmbientTuning defaults() { return {}; }
  // The defaults with a still wallpaper and no theme particles: what a user who never stored a
  // tuning starts with.
  static AmbientTuning stillDefaults();

  // Each field read on its own: a wrong or missing value gives that field's default. A value
  // that is not an object gives the defaults, and so does an idle timeout too large for a
  // double, which cannot be rounded.
  static AmbientTuning fromJson(const Json& value);
  // The four numbers and "mono" always, every other key only when it differs from its default.
  Json toJson() const;

  AmbientTuning copyWith(const AmbientTuningChanges& changes) const;
  // Every field at its default (a number that is not a number never is).
  bool isDefault() const;
  // None when the hue is 0 and the saturation 1 exactly; otherwise the saturation change
  // followed by the hue rotation, with zero constants and the alpha row (0, 0, 0, 1, 0).
  std::optional<AmbientColorMatrix> colorFilter() const;

  bool operator==(const AmbientTuning&) const = default;
};

// An idle timeout taken to the nearest whole second (halves away from zero), held to 10 … 3600;
// a value that is not a number gives 60.
int clampIdleTimeout(double seconds);

// Absent, empty or unreadable text gives the defaults; numbers too large for a double spoil only
// their own field (except the idle timeout, see fromJson).
AmbientTuning decodeAmbientTuning(const std::optional<QString>& text);
QString encodeAmbientTuning(const AmbientTuning& tuning);

}  // namespace nolvex
