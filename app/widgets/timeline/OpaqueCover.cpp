#include "widgets/timeline/OpaqueCover.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace nolvex {

bool CoverPatch::hides(const QRect& rect) const {
  if (rect.isEmpty()) return true;
  // Rectangles that hold the columns, in order of their top rows, must meet without a gap.
  int reached = rect.top();
  for (int i = 0; i < count_; ++i) {
    const QRect& r = rects_[i];
    if (r.top() > reached) break;
    if (r.left() > rect.left() || r.right() < rect.right()) continue;
    reached = std::max(reached, r.bottom() + 1);
    if (reached > rect.bottom()) return true;
  }
  return false;
}

int CoverPatch::hiddenFrom(int top, int bottom, int right) const {
  // The rows are hidden from the rightmost left end of the runs that reach `right` and meet
  // without a gap.
  int reached = top;
  int from = INT_MIN;
  for (int i = 0; i < count_ && reached < bottom; ++i) {
    const QRect& r = rects_[i];
    if (r.top() > reached) break;
    if (r.right() + 1 < right || r.bottom() < reached) continue;
    reached = r.bottom() + 1;
    from = std::max(from, r.left());
  }
  return reached >= bottom ? std::min(from, right) : right;
}

bool CoverPatch::add(const QRect& rect) {
  if (count_ == kMaxRects) return false;
  rects_[count_++] = rect;
  return true;
}

void OpaqueCover::add(const QRect& rect) {
  if (rect.isEmpty()) return;
  const int top = rect.top();
  const int bottom = rect.bottom() + 1;
  if (lastBand_ >= static_cast<int>(bands_.size()) || bands_[lastBand_].top != top ||
      bands_[lastBand_].bottom != bottom) {
    const auto at = std::lower_bound(bands_.begin(), bands_.end(), std::pair(top, bottom),
                                     [](const Band& band, std::pair<int, int> key) {
                                       return std::pair(band.top, band.bottom) < key;
                                     });
    if (at == bands_.end() || at->top != top || at->bottom != bottom) {
      const auto index = at - bands_.begin();
      bands_.insert(at, Band{top, bottom, {}});
      lastBand_ = static_cast<int>(index);
    } else {
      lastBand_ = static_cast<int>(at - bands_.begin());
    }
  }
  auto& runs = bands_[lastBand_].runs;
  int from = rect.left();
  int to = rect.right() + 1;
  // Merge with every run it touches.
  auto first =
      std::lower_bound(runs.begin(), runs.end(), from,
                       [](const std::pair<int, int>& run, int x) { return run.second < x; });
  auto last = first;
  while (last != runs.end() && last->first <= to) {
    from = std::min(from, last->first);
    to = std::max(to, last->second);
    ++last;
  }
  if (first == last) {
    runs.insert(first, {from, to});
  } else {
    *first = {from, to};
    runs.erase(first + 1, last);
  }
}

CoverPatch OpaqueCover::over(const QRect& area) const {
  CoverPatch patch;
  const int areaBottom = area.bottom() + 1;
  for (const Band& band : bands_) {
    if (band.top >= areaBottom) break;
    if (band.bottom <= area.top()) continue;
    auto run = std::lower_bound(band.runs.begin(), band.runs.end(), area.left(),
                                [](const std::pair<int, int>& r, int x) { return r.second <= x; });
    for (; run != band.runs.end() && run->first <= area.right(); ++run) {
      if (!patch.add(QRect(QPoint(run->first, band.top), QPoint(run->second - 1, band.bottom - 1))))
        return patch;
    }
  }
  return patch;
}

namespace {

// The bands of a block at the origin: they follow from its height, corner radius and corners,
// which most blocks of a frame share, so the last ones are kept.
const OpaqueBands& bandsAtOrigin(int columns, int rows, double radius, bool bevelled) {
  struct Last {
    int columns = -1;
    int rows = -1;
    double radius = -1;
    bool bevelled = false;
    OpaqueBands bands;
  };
  thread_local Last last;
  if (last.columns == columns && last.rows == rows && last.radius == radius &&
      last.bevelled == bevelled) {
    return last.bands;
  }
  // Columns of a row band that lie wholly inside the rounded corners: the band's outermost row
  // decides, and a quarter pixel more stays clear for the arcs' approximation by line segments.
  const double r = std::min({radius, columns / 2.0, rows / 2.0});
  // A column at each side stays clear too: the smoothing of the outline may reach a pixel in.
  const auto inset = [&](double fromEdge) {
    const double d = r - fromEdge;
    if (d <= 0) return 1;
    const double cut = bevelled ? d : r - std::sqrt(std::max(r * r - d * d, 0.0));
    return std::max(static_cast<int>(std::ceil(cut + 0.25)), 1);
  };
  OpaqueBands bands;
  const int corner = static_cast<int>(std::ceil(r));
  const auto band = [&](int top, int bottom, int in) {
    if (bottom <= top || columns - 2 * in <= 0) return;
    bands.emplace_back(in, top, columns - 2 * in, bottom - top);
  };
  if (2 * corner >= rows) {
    band(0, rows, inset(0));
  } else {
    // Each corner in two bands, the inner one much less inset than the outer.
    const int half = corner / 2;
    band(0, half, inset(0));
    band(half, corner, inset(half));
    band(corner, rows - corner, 1);
    band(rows - corner, rows - half, inset(half));
    band(rows - half, rows, inset(0));
  }
  last = {columns, rows, radius, bevelled, bands};
  return last.bands;
}

}  // namespace

OpaqueBands opaqueBandsOf(const QRect& block, double radius, bool bevelled) {
  OpaqueBands bands = bandsAtOrigin(block.width(), block.height(), radius, bevelled);
  for (QRect& band : bands) band.translate(block.topLeft());
  return bands;
}

}  // namespace nolvex
