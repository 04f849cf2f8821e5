#pragma once
// The kaomoji faces the companion may put after a remark, chosen by animation or feeling.

#include <QString>
#include <QStringList>
#include <optional>

#include "models/companion/CompanionRandom.h"

namespace nolvex {

class CompanionFaces {
 public:
  // About this many remarks in a hundred get a face.
  static constexpr double kDressChance = 0.45;

  // Seeded by the platform.
  CompanionFaces();
  explicit CompanionFaces(CompanionRng rng) : rng_(rng) {}

  // The text, or the text, a space and a face of the feeling (or, with no feeling named, of the
  // animation). A text that already ends in a face stays as it is.
  QString dress(const QString& text, const std::optional<QString>& animation,
                const std::optional<QString>& feeling);

  // A random face of the animation or feeling; none for a name outside the table.
  std::optional<QString> forAnimation(const QString& animation);
  std::optional<QString> named(const QString& feeling);

  // The constant tables, in their order; empty for an unknown name.
  static const QStringList& animationFaces(const QString& animation);
  static const QStringList& feelingFaces(const QString& feeling);
  static QStringList animationNames();
  static QStringList feelingNames();

 private:
  std::optional<QString> pick(const QStringList& faces);

  CompanionRng rng_;
};

}  // namespace nolvex
