#pragma once
// The two eight-colour chart palettes and the rule that folds a long series into eight bars.

#include <QRgb>
#include <QString>
#include <vector>

namespace nolvex {

struct ChartBar {
  QString label;
  double value = 0;
  bool operator==(const ChartBar&) const = default;
};

namespace ChartPalette {

inline constexpr int kSlots = 8;

// The colour of a series index (held between 0 and 7) on a dark or a light background.
QRgb slot(int index, bool dark);

}  // namespace ChartPalette

// The positive bars; beyond eight, the seven largest in their order and one "Other" bar.
std::vector<ChartBar> foldToSlots(const std::vector<ChartBar>& bars);

}  // namespace nolvex
