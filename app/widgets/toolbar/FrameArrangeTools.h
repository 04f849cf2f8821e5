#pragma once
// The layout tools of a group block: direction, wrapping, gap, padding, background, corners,
// edge and alignment. Each change passes a copy of the frame with one value replaced.

#include <QWidget>
#include <functional>

#include "models/page/PageFrame.h"

namespace nolvex {

class Container;

// The corner radius after a tap: the first of 0, 8, 16, 28 that is at least radius, then the one
// after it; after 28, or above it, comes 0.
double nextCornerRadius(double radius);
// start, center, end, stretch, then start again.
FrameAlign nextFrameAlign(FrameAlign align);
// "start", "center", "end" or "stretch".
QString frameAlignName(FrameAlign align);

class FrameArrangeTools final : public QWidget {
  Q_OBJECT

 public:
  FrameArrangeTools(Container& container, PageFrame frame,
                    std::function<void(const PageFrame&)> setFrame, QWidget* parent = nullptr);

 private:
  // Passes a copy of the frame changed by edit.
  void change(const std::function<void(PageFrame&)>& edit) const;

  PageFrame frame_;
  std::function<void(const PageFrame&)> setFrame_;
};

}  // namespace nolvex
