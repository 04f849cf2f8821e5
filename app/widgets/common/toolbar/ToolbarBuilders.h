#pragma once
// The button and divider builders the strip hands to a row from another area, so that its
// controls look like the strip's own.

#include <QString>
#include <functional>

class QWidget;

namespace nolvex {

class Container;

struct ToolbarButtonRequest {
  QString icon;
  QString tooltip;
  // None: the button is disabled.
  std::function<void()> onTap;
  bool active = false;
};

struct ToolbarBuilders {
  // A tool button with these values, never destructive and always interactive, whose object
  // name is its tooltip.
  std::function<QWidget*(ToolbarButtonRequest)> button;
  // A divider in the current colours.
  std::function<QWidget*()> divider;
};

ToolbarBuilders toolbarBuildersFor(Container& container);

}  // namespace nolvex
