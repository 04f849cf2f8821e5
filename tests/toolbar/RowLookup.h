#pragma once
// Finding the controls of a toolbar row in tests: buttons by their tooltip, in row order.

#include <QString>
#include <QStringList>
#include <QWidget>

#include "widgets/common/toolbar/ToolIcon.h"

namespace nolvex::testing {

// The first button of root whose tooltip is tooltip, or none.
inline ToolIcon* toolTipped(const QWidget& root, const QString& tooltip) {
  for (ToolIcon* icon : root.findChildren<ToolIcon*>()) {
    if (icon->options().tooltip == tooltip) return icon;
  }
  return nullptr;
}

// The tooltips of root's buttons in the order they were made.
inline QStringList toolTipsOf(const QWidget& root) {
  QStringList tips;
  for (ToolIcon* icon : root.findChildren<ToolIcon*>()) tips << icon->options().tooltip;
  return tips;
}

}  // namespace nolvex::testing
