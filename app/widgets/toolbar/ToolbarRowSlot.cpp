/*
 * Fixes an empty, named widget at its size hint, so layouts don't stretch it.
 */
#include "widgets/toolbar/ToolbarRowSlot.h"

namespace nolvex {

ToolbarRowSlot::ToolbarRowSlot(const char* name, QWidget* parent) : QWidget(parent) {
  setObjectName(QString::fromUtf8(name));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

}  // namespace nolvex
