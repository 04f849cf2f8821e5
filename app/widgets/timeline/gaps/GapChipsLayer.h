#pragma once
// The gap finder's chips over the lane area. Only the chips take pointer input; presses elsewhere
// reach the timeline below.

#include <QWidget>
#include <vector>

#include "widgets/timeline/gaps/GapChipLayout.h"

namespace nolvex {

class Container;
class GapCandidateChip;

class GapChipsLayer final : public QWidget {
  Q_OBJECT

 public:
  explicit GapChipsLayer(Container& container, QWidget* parent = nullptr);

  const std::vector<GapCandidateChip*>& chips() const { return chips_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  void accept(const GapCandidate& candidate);

  Container& container_;
  std::vector<GapCandidateChip*> chips_;
};

}  // namespace nolvex
