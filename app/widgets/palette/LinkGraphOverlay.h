#pragma once
// The knowledge graph's own modal panel: a darker backdrop and a panel centred in a box of at
// most 740 × 580 with a margin on every side, raised, bordered and softly shadowed.

#include "theme/TarpinColors.h"
#include "widgets/common/ModalLayer.h"

namespace nolvex {

class Container;
class LinkGraphSheet;

class LinkGraphOverlay final : public ModalLayer {
  Q_OBJECT

 public:
  LinkGraphOverlay(Container& container, QWidget* over);

  LinkGraphSheet* sheet() const { return sheet_; }
  QWidget* panel() const { return panel_; }

 protected:
  QWidget* card() const override;
  void placeCard() override;

 private:
  QWidget* panel_;
  LinkGraphSheet* sheet_;
};

}  // namespace nolvex
