#pragma once
// An empty place of zero size in the strip, named for the row it stands for: the row while a game
// owns the screen.

#include <QWidget>

namespace nolvex {

class ToolbarRowSlot final : public QWidget {
  Q_OBJECT

 public:
  // The names of the places, also the slots' object names.
  static constexpr const char* kEmptyRow = "ToolbarEmptyRow";

  explicit ToolbarRowSlot(const char* name, QWidget* parent = nullptr);

  QSize sizeHint() const override { return {0, 0}; }
};

}  // namespace nolvex
