/*
 * Reads, writes and edits the backdrop's tuning and turns its hue and saturation into a colour
 * matrix. Stored text passes through a lenient parser into fromJson(), which repairs bad values
 * field by field, except that an unusable idle timeout gives up the whole text. toJson() leaves
 * out many settings that hold their usual value, so its conditions have to agree with the struct's
 * defaults; otherwise a setting left out would read back changed. colorFilter() composes a
 * saturation matrix and a hue matrix built by the helpers here.
 */
#include "theme/AmbientTuning.h"

#include <algorithm>
#include <cmath>

#include "core/JsonRead.h"
#include "core/LenientJson.h"
#include "theme/BunnyCoat.h"

namespace nolvex {
namespace {

// Serves both as the fallback when reading and as the value toJson() leaves out, so the two cannot
// drift apart.
constexpr int kTuningDefaultTimeout = 60;
constexpr double kTuningShortestTimeout = 10.0;
constexpr double kTuningLongestTimeout = 3600.0;
constexpr double kTuningMostHue = 360.0;
constexpr double kTuningMostSaturation = 2.0;
constexpr double kTuningMostWaveSpeed = 3.0;

// Luminance weights of the hue and saturation matrices.
constexpr double kLumRed = 0.213;
constexpr double kLumGreen = 0.715;
constexpr double kLumBlue = 0.072;

// The idle timeout is the one field whose unreadable number spoils the whole text.
struct UnreadableTuning {};

// A finite number clamped to 0 … most; anything else gives the fallback, unclamped.
double tuningNumber(const Json& object, const char* key, double fallback, double most) {
  const std::optional<double> value = finiteNumber(jsonMember(object, key));
  // With a most of 360, 400 becomes 360 and -5 becomes 0.
  return value ? std::clamp(*value, 0.0, most) : fallback;
}

bool tuningBool(const Json& object, const char* key, bool fallback) {
  const Json* member = jsonMember(object, key);
  // There is no conversion: a number 1 or a text "true" gives the fallback.
  return member && member->is_boolean() ? member->get<bool>() : fallback;
}

std::optional<QString> tuningText(const Json& object, const char* key) {
  const Json* member = jsonMember(object, key);
  // An empty text counts as absent, so an override read from it is the same as no override.
  if (!member || !member->is_string() || member->get_ref<const std::string&>().empty()) {
    return std::nullopt;
  }
  return fromUtf8(member->get_ref<const std::string&>());
}

int tuningTimeout(const Json& object) {
  const Json* member = jsonMember(object, "idleClockTimeoutSeconds");
  // A missing timeout or one of another type is harmless and gives 60; only a number that is not
  // finite goes on to throw.
  if (!member || !member->is_number()) return kTuningDefaultTimeout;
  const double seconds = member->get<double>();
  if (!std::isfinite(seconds)) throw UnreadableTuning{};
  return clampIdleTimeout(seconds);
}

QString tuningClockStyle(const Json& object) {
  const QString style = tuningText(object, "clockStyle").value_or(QString());
  // "glass" is not listed because it is also the result for an unknown or missing style.
  for (const char* known : {"minimal", "editorial", "bold"}) {
    if (style == QLatin1String(known)) return style;
  }
  return QStringLiteral("glass");
}

using TuningRows = std::array<std::array<double, 5>, 4>;

TuningRows hueRows(double degrees) {
  const AmbientColorMatrix matrix = hueRotateFilter(degrees);
  TuningRows rows{};
  // Splits the flat row-by-row matrix: index 7 goes to row 7 / 5 = 1, column 7 % 5 = 2.
  for (std::size_t i = 0; i < matrix.size(); ++i) rows[i / 5][i % 5] = matrix[i];
  return rows;
}

// At x = 1 this is the identity, since 0.213 + 0.787, 0.715 + 0.285 and 0.072 + 0.928 each make 1.
// At x = 0 the three colour rows are all the luminance weights, which gives grey. Each colour row
// sums to 1 for any x, so greys stay unchanged.
TuningRows saturationRows(double x) {
  return {{
      {kLumRed + 0.787 * x, kLumGreen * (1 - x), kLumBlue * (1 - x), 0, 0},
      {kLumRed * (1 - x), kLumGreen + 0.285 * x, kLumBlue * (1 - x), 0, 0},
      {kLumRed * (1 - x), kLumGreen * (1 - x), kLumBlue + 0.928 * x, 0, 0},
      {0, 0, 0, 1, 0},
  }};
}

// The matrix that applies `first` and then `second`.
AmbientColorMatrix composeTuningRows(const TuningRows& second, const TuningRows& first) {
  AmbientColorMatrix out{};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 5; ++j) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += second[i][k] * first[k][j];
      // Column 4 is a constant offset, as if each matrix had a fifth row 0 0 0 0 1. The second
      // matrix scales the first one's offset and then adds its own: scale 2 and offset 5 after an
      // offset of 10 give 2 * 10 + 5 = 25.
      if (j == 4) sum += second[i][4];
      out[static_cast<std::size_t>(i * 5 + j)] = sum;
    }
  }
  return out;
}

}  // namespace

int clampIdleTimeout(double seconds) {
  // NaN has to be caught first: clamping would let it through, and converting it to int is
  // undefined.
  if (std::isnan(seconds)) return kTuningDefaultTimeout;
  // Rounds before clamping: 59.6 gives 60, 4 gives 10 and 5000 gives 3600. Clamping also brings
  // the value into int range before the cast.
  return static_cast<int>(
      std::clamp(std::round(seconds), kTuningShortestTimeout, kTuningLongestTimeout));
}

AmbientTuning AmbientTuning::stillDefaults() {
  AmbientTuning tuning;
  tuning.staticWallpaper = true;
  tuning.useThemeParticles = false;
  return tuning;
}

AmbientTuning AmbientTuning::fromJson(const Json& value) {
  if (!value.is_object()) return {};
  const AmbientTuning fallback;
  AmbientTuning tuning;
  try {
    // Read first, since its failure drops every other field and gives plain defaults.
    tuning.idleClockTimeoutSeconds = tuningTimeout(value);
  } catch (const UnreadableTuning&) {
    return {};
  }
  tuning.opacity = tuningNumber(value, "opacity", fallback.opacity, 1.0);
  tuning.hue = tuningNumber(value, "hue", fallback.hue, kTuningMostHue);
  tuning.saturation =
      tuningNumber(value, "saturation", fallback.saturation, kTuningMostSaturation);
  tuning.waveSpeed = tuningNumber(value, "waveSpeed", fallback.waveSpeed, kTuningMostWaveSpeed);
  tuning.mono = tuningBool(value, "mono", fallback.mono);
  tuning.useThemeBackground = tuningBool(value, "useThemeBackground", fallback.useThemeBackground);
  tuning.staticWallpaper = tuningBool(value, "staticWallpaper", fallback.staticWallpaper);
  tuning.useThemeParticles = tuningBool(value, "useThemeParticles", fallback.useThemeParticles);
  tuning.particleOverride = tuningText(value, "particleOverride");
  tuning.useThemeSound = tuningBool(value, "useThemeSound", fallback.useThemeSound);
  tuning.soundOverride = tuningText(value, "soundOverride");
  tuning.clockWidgetEnabled = tuningBool(value, "clockWidgetEnabled", fallback.clockWidgetEnabled);
  tuning.idleClockAutoFullscreen =
      tuningBool(value, "idleClockAutoFullscreen", fallback.idleClockAutoFullscreen);
  tuning.clockStyle = tuningClockStyle(value);
  tuning.clock24h = tuningBool(value, "clock24h", fallback.clock24h);
  tuning.clockShowSeconds = tuningBool(value, "clockShowSeconds", fallback.clockShowSeconds);
  // Set only from a boolean, so that a choice never made stays distinct from a stored false.
  if (const Json* bunny = jsonMember(value, "bunny"); bunny && bunny->is_boolean()) {
    tuning.bunny = bunny->get<bool>();
  }
  return tuning;
}

Json AmbientTuning::toJson() const {
  // Doubles stay doubles, so nlohmann writes them in shortest round-trip form with a fraction.
  Json json = {{"opacity", opacity},
               {"hue", hue},
               {"saturation", saturation},
               {"waveSpeed", waveSpeed},
               {"mono", mono}};
  // From here on a setting is written only when it differs from what fromJson() assumes for a
  // missing member.
  if (!useThemeBackground) json["useThemeBackground"] = false;
  if (staticWallpaper) json["staticWallpaper"] = true;
  if (!useThemeParticles) json["useThemeParticles"] = false;
  if (particleOverride) json["particleOverride"] = toUtf8(*particleOverride);
  if (useThemeSound) json["useThemeSound"] = true;
  if (soundOverride) json["soundOverride"] = toUtf8(*soundOverride);
  if (!clockWidgetEnabled) json["clockWidgetEnabled"] = false;
  if (!idleClockAutoFullscreen) json["idleClockAutoFullscreen"] = false;
  if (idleClockTimeoutSeconds != kTuningDefaultTimeout) {
    json["idleClockTimeoutSeconds"] = idleClockTimeoutSeconds;
  }
  if (clockStyle != QLatin1String("glass")) json["clockStyle"] = toUtf8(clockStyle);
  if (clock24h) json["clock24h"] = true;
  if (clockShowSeconds) json["clockShowSeconds"] = true;
  // Written even when false, because leaving it out would mean unset.
  if (bunny) json["bunny"] = *bunny;
  return json;
}

// An absent change keeps the current value. The given values are taken as they are, without the
// clamping of fromJson(), so the caller keeps them in range.
AmbientTuning AmbientTuning::copyWith(const AmbientTuningChanges& c) const {
  AmbientTuning next = *this;
  next.opacity = c.opacity.value_or(opacity);
  next.hue = c.hue.value_or(hue);
  next.saturation = c.saturation.value_or(saturation);
  next.waveSpeed = c.waveSpeed.value_or(waveSpeed);
  next.mono = c.mono.value_or(mono);
  next.useThemeBackground = c.useThemeBackground.value_or(useThemeBackground);
  next.staticWallpaper = c.staticWallpaper.value_or(staticWallpaper);
  next.useThemeParticles = c.useThemeParticles.value_or(useThemeParticles);
  if (c.particleOverride) next.particleOverride = c.particleOverride;
  // An absent override means "keep", so removing one needs its own flag. It is applied after the
  // new value and wins when both are given.
  if (c.clearParticleOverride) next.particleOverride.reset();
  next.useThemeSound = c.useThemeSound.value_or(useThemeSound);
  if (c.soundOverride) next.soundOverride = c.soundOverride;
  if (c.clearSoundOverride) next.soundOverride.reset();
  next.clockWidgetEnabled = c.clockWidgetEnabled.value_or(clockWidgetEnabled);
  next.idleClockAutoFullscreen = c.idleClockAutoFullscreen.value_or(idleClockAutoFullscreen);
  next.idleClockTimeoutSeconds = c.idleClockTimeoutSeconds.value_or(idleClockTimeoutSeconds);
  next.clockStyle = c.clockStyle.value_or(clockStyle);
  next.clock24h = c.clock24h.value_or(clock24h);
  next.clockShowSeconds = c.clockShowSeconds.value_or(clockShowSeconds);
  if (c.bunny) next.bunny = c.bunny;
  return next;
}

bool AmbientTuning::isDefault() const {
  // Defaulted equality compares doubles with ==, so a NaN field is never default.
  return *this == AmbientTuning();
}

std::optional<AmbientColorMatrix> AmbientTuning::colorFilter() const {
  // No turn and full saturation change nothing, so there is no filter to apply. The comparison is
  // exact: a hue of 360 still yields a matrix.
  if (hue == 0.0 && saturation == 1.0) return std::nullopt;
  // Saturation is applied first and the hue turn second; the arguments stand in the reverse order.
  return composeTuningRows(hueRows(hue), saturationRows(saturation));
}

AmbientTuning decodeAmbientTuning(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return {};
  const Json json = parseLenientJson(*text);
  // Text that cannot be parsed gives defaults here; parsed JSON that is no object is handled by
  // fromJson().
  if (json.is_discarded()) return {};
  return AmbientTuning::fromJson(json);
}

QString encodeAmbientTuning(const AmbientTuning& tuning) {
  return dumpJson(tuning.toJson());
}

}  // namespace nolvex
