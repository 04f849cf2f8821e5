/*
 * Builds each dialog's content as a widget without a parent and passes it to a new DialogLayer
 * along with its size. The layer is returned, so the caller can close the dialog or follow it.
 */
#include "widgets/filters/FilterDialogs.h"

#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/common/dialog/DialogMetrics.h"
#include "widgets/filters/SavedSelectionsDialog.h"
#include "widgets/filters/SmartViewDialog.h"
#include "widgets/filters/TrashDialog.h"

namespace nolvex {
namespace {

// Tall enough for every section; a shorter window scrolls the dialog's content.
constexpr int kSmartViewFullHeight = 720;

}  // namespace

DialogLayer* showSmartViewDialog(Container& container, QWidget* over) {
  // The full height goes in together with a height share, while the other two openers pass a fixed
  // size alone.
  return new DialogLayer(container, over, new SmartViewDialog(container),
                         QSize(DialogMetrics::kSmartViewWidth, kSmartViewFullHeight),
                         DialogMetrics::kSmartViewHeightShare);
}

DialogLayer* showSavedSelectionsDialog(Container& container, QWidget* over) {
  return new DialogLayer(container, over, new SavedSelectionsDialog(container),
                         DialogMetrics::kSavedSelectionsSize);
}

DialogLayer* showTrashDialog(Container& container, QWidget* over) {
  return new DialogLayer(container, over, new TrashDialog(container), DialogMetrics::kTrashSize);
}

}  // namespace nolvex
