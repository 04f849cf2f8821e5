#pragma once
// What the blocks drawn later in a frame cover with opaque pixels, in bands of device rows, so
// that what lies wholly beneath them need not be drawn: an opaque pixel drawn over another hides
// it whatever it held, so leaving it out, or drawing anything there, keeps the frame's pixels.

#include <QRect>
#include <QVarLengthArray>
#include <array>
#include <vector>

namespace nolvex {

// The hidden parts over one area: rectangles of device pixels, by their top row.
class CoverPatch {
 public:
  static constexpr int kMaxRects = 24;

  // Whether every pixel of the rectangle is hidden.
  bool hides(const QRect& rect) const;
  // The first column from which the rows [top, bottom) are hidden up to `right` (exclusive);
  // `right` when they are not.
  int hiddenFrom(int top, int bottom, int right) const;
  bool empty() const { return count_ == 0; }
  // False when full; what is left out is then taken as not hidden.
  bool add(const QRect& rect);

 private:
  std::array<QRect, kMaxRects> rects_;
  int count_ = 0;
};

class OpaqueCover {
 public:
  // Pixels that end up opaque whatever is drawn beneath them; rectangles of one band of rows
  // are kept together, so the bands of blocks of one lane merge.
  void add(const QRect& rect);
  // What is hidden of the area so far.
  CoverPatch over(const QRect& area) const;

 private:
  struct Band {
    int top;
    int bottom;  // exclusive
    // Covered columns: runs [first, second) apart from each other, from left to right.
    std::vector<std::pair<int, int>> runs;
  };
  std::vector<Band> bands_;  // by top, then bottom
  int lastBand_ = 0;         // blocks of one lane come in turn
};

// The bands of rows of a block that its fill covers, kept in place: one list per block per frame.
using OpaqueBands = QVarLengthArray<QRect, 5>;

// The pixels of a block's rectangle (device pixels, whole) that its opaque fill covers fully,
// in bands of rows, for a box of that corner radius (in device pixels); `bevelled` cuts two
// corners straight instead of rounding them. At most five bands.
OpaqueBands opaqueBandsOf(const QRect& block, double radius, bool bevelled);

}  // namespace nolvex
