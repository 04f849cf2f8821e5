/*
 * Makes a pair of functions that create tool buttons and dividers without their caller knowing the
 * widget classes. Both hold a pointer to the container, which must outlive them and the widgets
 * they make. The widgets come without a parent, so the caller takes them over.
 */
#include "widgets/common/toolbar/ToolbarBuilders.h"

#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/common/toolbar/ToolbarDivider.h"

namespace nolvex {

ToolbarBuilders toolbarBuildersFor(Container& container) {
  Container* c = &container;
  ToolbarBuilders builders;
  builders.button = [c](ToolbarButtonRequest request) -> QWidget* {
    // Copied before the tooltip is moved into the options; it then replaces the object name set by
    // ToolIcon.
    const QString key = request.tooltip;
    auto* button = new ToolIcon(*c, {.icon = std::move(request.icon),
                                     .tooltip = std::move(request.tooltip),
                                     .onTap = std::move(request.onTap),
                                     .active = request.active,
                                     .danger = false,
                                     .interactive = true});
    button->setObjectName(key);
    return button;
  };
  builders.divider = [c]() -> QWidget* { return new ToolbarDivider(*c); };
  return builders;
}

}  // namespace nolvex
