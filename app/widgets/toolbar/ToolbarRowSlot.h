#pragma once
// An empty place of zero size in the strip, named for the row or button that takes it; the game
// row is one for good, the others stand until their row is built.

#include <QWidget>

namespace nolvex {

class ToolbarRowSlot final : public QWidget {
  Q_OBJECT

 public:
  // The names of the places, also the slots' object names.
  static constexpr const char* kEmptyRow = "ToolbarEmptyRow";
  static constexpr const char* kTileRow = "ToolbarTileRowSlot";
  static constexpr const char* kFlexSlotButton = "ToolbarFlexSlotButtonSlot";

  explicit ToolbarRowSlot(const char* name, QWidget* parent = nullptr);

  QSize sizeHint() const override { return {0, 0}; }
};

}  // namespace nolvex
