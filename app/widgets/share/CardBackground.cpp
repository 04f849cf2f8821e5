/*
 * Supplies the values behind a card's background: the one to start with, the next luxe design,
 * fresh seeds for the shuffled kinds, and the caption. The backgrounds are plain values, so a
 * change yields a new one and leaves the old untouched. The only shared state is the last seed
 * handed out, kept in an atomic so that several threads may ask.
 */
#include "widgets/share/CardBackground.h"

#include <atomic>
#include <chrono>

#include "theme/AmbientScene.h"
#include "widgets/share/LuxeDesigns.h"

namespace nolvex {

namespace {

constexpr std::int64_t kLuxeSeedStep = 2654435769LL;
constexpr std::int64_t kPatternSeedMask = 0x7FFFFFFF;

}  // namespace

CardLuxeBackground CardLuxeBackground::next() const {
  // The double remainder brings any index into range, negatives included: with twelve designs, -1
  // becomes 11 and its successor is 0.
  const int wrapped = ((index % kLuxeDesignCount) + kLuxeDesignCount) % kLuxeDesignCount;
  // The sum is made unsigned because signed overflow is undefined; here it simply wraps.
  return CardLuxeBackground{(wrapped + 1) % kLuxeDesignCount,
                            static_cast<std::int64_t>(static_cast<std::uint64_t>(seed) +
                                                      static_cast<std::uint64_t>(kLuxeSeedStep))};
}

CardBackground defaultCardBackground(const std::optional<AmbientBackground>& scene) {
  if (scene) {
    // A scene without a still, or with an empty path, falls through to the luxe design. Only the
    // path is looked at; the file is not opened.
    if (const std::optional<QString> still = scene->stillPath(); still && !still->isEmpty()) {
      return CardPhotoBackground{*still, true};
    }
  }
  return CardLuxeBackground{0, 0};
}

std::int64_t randomPatternSeed() {
  // -1 lies outside the masked range, so the first call cannot clash with it.
  static std::atomic<std::int64_t> lastSeed{-1};
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  std::int64_t seed = micros & kPatternSeedMask;
  std::int64_t previous = lastSeed.load();
  // Two taps within one microsecond still get two seeds.
  do {
    // A failed exchange reloads previous, so the test must run again. If two threads both read 500
    // as last and as their time, both try 501; the loser then sees 501 and takes 502. The mask
    // wraps the highest seed to 0.
    if (seed == previous) seed = (previous + 1) & kPatternSeedMask;
  } while (!lastSeed.compare_exchange_weak(previous, seed));
  return seed;
}

QString cardBackgroundCaption(const CardBackground& background) {
  struct CaptionOf {
    QString operator()(const CardLuxeBackground& luxe) const {
      return luxeComboAt(luxe.index).palette.name + QStringLiteral(" · tap again for the next");
    }
    QString operator()(const CardGradientBackground&) const { return QStringLiteral("Your theme"); }
    QString operator()(const CardPatternBackground&) const {
      return QStringLiteral("Tap again to reshuffle");
    }
    QString operator()(const CardGlassBackground&) const {
      return QStringLiteral("Tap again to reshuffle");
    }
    QString operator()(const CardJapanBackground&) const { return QStringLiteral("Modern Japan"); }
    QString operator()(const CardPhotoBackground& photo) const {
      return photo.fromScene ? QStringLiteral("From your ambient scene")
                             : QStringLiteral("Custom photo");
    }
    QString operator()(const CardTransparentBackground&) const {
      return QStringLiteral("Transparent sticker");
    }
  };
  return std::visit(CaptionOf{}, background);
}

bool cardBackgroundLifts(const CardBackground& background) {
  return std::holds_alternative<CardPhotoBackground>(background) ||
         std::holds_alternative<CardTransparentBackground>(background);
}

}  // namespace nolvex
