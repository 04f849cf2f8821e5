/*
 * Supplies chart colours by series index and shortens a series to the number of colours there are.
 * Folding keeps the bars in their given order, so a bar's position can serve as its colour index.
 */
#include "theme/ChartPalette.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace nolvex {

QRgb ChartPalette::slot(int index, bool dark) {
  static constexpr std::array<QRgb, kSlots> kDark{0xFF3987E5, 0xFFD95926, 0xFF199E70, 0xFFC98500,
                                                  0xFFD55181, 0xFF008300, 0xFF9085E9, 0xFFE66767};
  static constexpr std::array<QRgb, kSlots> kLight{0xFF2A78D6, 0xFFEB6834, 0xFF1BAF7A, 0xFFEDA100,
                                                   0xFFE87BA4, 0xFF008300, 0xFF4A3AA7, 0xFFE34948};
  // An index outside the palette takes the nearest end: -1 gives the first colour, 12 the last.
  const auto i = static_cast<std::size_t>(std::clamp(index, 0, kSlots - 1));
  return dark ? kDark[i] : kLight[i];
}

std::vector<ChartBar> foldToSlots(const std::vector<ChartBar>& bars) {
  std::vector<ChartBar> kept;
  // Zero and negative bars go first, so they neither use up a slot nor lower the "Other" sum.
  std::copy_if(bars.begin(), bars.end(), std::back_inserter(kept),
               [](const ChartBar& bar) { return bar.value > 0; });
  if (kept.size() <= ChartPalette::kSlots) return kept;

  // Equal values at the cut keep the earlier bar (a stable sort by value).
  std::vector<std::size_t> order(kept.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorting indices instead of bars leaves kept in its original order for the final loop.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return kept[a].value > kept[b].value; });
  std::vector<bool> leader(kept.size(), false);
  // One slot is held back for "Other", so only seven bars lead.
  for (std::size_t i = 0; i < ChartPalette::kSlots - 1; ++i) leader[order[i]] = true;

  std::vector<ChartBar> result;
  double rest = 0;
  // The values 9, 1, 8, 7, 6, 5, 4, 3, 2 keep 9, 8, 7, 6, 5, 4, 3 and fold 1 and 2 into an "Other"
  // of 3, placed last whatever its size.
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (leader[i]) {
      result.push_back(kept[i]);
    } else {
      rest += kept[i].value;
    }
  }
  result.push_back({QStringLiteral("Other"), rest});
  return result;
}

}  // namespace nolvex
