#pragma once
// The sizes and fonts of the lane gutter, in one place.

#include <QFont>

namespace nolvex {

struct GutterStyle {
  static constexpr double kPanelAlpha = 0.75;
  static constexpr int kInset = 10;
  static constexpr double kChevronSize = 15;
  static constexpr double kInkRadius = 12;
  static constexpr double kCloseIconSize = 13;
  static constexpr double kAddIconSize = 14;
  static constexpr int kAddRowHeight = 34;
  static constexpr int kNameSize = 13;
  static constexpr int kAddLabelSize = 12;
  static constexpr int kNameLines = 2;

  // The handwritten face of the lane names and the gutter title; weight 600 while editing.
  static QFont nameFont(int weight = QFont::Normal);
};

}  // namespace nolvex
