/*
 * Recolours a menu by changing its palette. The menu's own palette is the starting point, so roles
 * not set here keep their colours.
 */
#include "widgets/common/toolbar/ToolbarMenuLook.h"

#include <QMenu>

#include "theme/TarpinColors.h"

namespace nolvex {
namespace {

constexpr int kToolbarMenuHoverAlpha = 24;

}  // namespace

QPalette toolbarMenuPalette(QPalette base, const TarpinColors& colors) {
  const QColor text = QColor::fromRgba(colors.text);
  QColor hover = text;
  // 24 of 255 is about 9 percent, faint enough that highlighted entries can keep the normal text
  // colour.
  hover.setAlpha(kToolbarMenuHoverAlpha);
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
    base.setColor(role, QColor::fromRgba(colors.raised));
  }
  for (QPalette::ColorRole role :
       {QPalette::Text, QPalette::WindowText, QPalette::ButtonText, QPalette::HighlightedText}) {
    base.setColor(role, text);
  }
  base.setColor(QPalette::Highlight, hover);
  return base;
}

void applyToolbarMenuLook(QMenu* menu, const TarpinColors& colors) {
  menu->setPalette(toolbarMenuPalette(menu->palette(), colors));
}

}  // namespace nolvex
