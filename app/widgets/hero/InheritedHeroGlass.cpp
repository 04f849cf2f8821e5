/*
 * Stores the mark as a dynamic Qt property and finds it by climbing the parent chain.
 */
#include "widgets/hero/InheritedHeroGlass.h"

#include <QVariant>
#include <QWidget>

namespace nolvex {

namespace {
constexpr const char* kHeroGlassProperty = "nolvexOnHeroGlass";
}

void InheritedHeroGlass::mark(QWidget* widget) { widget->setProperty(kHeroGlassProperty, true); }

bool InheritedHeroGlass::of(const QWidget* widget) {
  for (const QWidget* at = widget->parentWidget(); at; at = at->parentWidget()) {
    // A property never set gives an invalid QVariant, which reads as false.
    if (at->property(kHeroGlassProperty).toBool()) return true;
  }
  return false;
}

}  // namespace nolvex
