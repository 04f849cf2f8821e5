#pragma once
// The mark of content that already stands on a frosted surface, so that a pill or a frame inside
// it draws no second glass.

class QWidget;

namespace nolvex {

struct InheritedHeroGlass {
  // Marks the widget's content as lying on glass.
  static void mark(QWidget* widget);
  // Whether a marked widget stands above this one (the widget itself not counted).
  static bool of(const QWidget* widget);
};

}  // namespace nolvex
